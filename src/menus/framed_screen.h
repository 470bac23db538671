#pragma once

#include <string>

#include "menus/main_menu.h"
#include "platform/component.h"

// A screen that the main menu opens in its 4:3 frame under a title (the shop, the options),
// and that its back button or the back key leaves.
class FramedScreen : public platform::Component {
 public:
  MainMenu* mainMenu = nullptr;
  MainMenu::MenuState state = MainMenu::MenuState::HIDDEN;
  // The back key asked to leave; acted on in the next GUI event.
  bool escape = false;

  void Tick() override;

 protected:
  bool Visible() const { return state == MainMenu::MenuState::VISIBLE; }
  // The backdrop and the title, and a group opened on the frame for the screen's controls.
  void BeginFrame(const std::string& title);
  // Closes the group; whether the back button or the back key leaves in this event.
  bool EndFrame();
};
