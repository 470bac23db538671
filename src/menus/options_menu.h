#pragma once

#include <array>
#include <string>
#include <vector>

#include "layout/radio_group.h"
#include "menus/main_menu.h"
#include "platform/component.h"

// The options screen: four radio groups, stored when the screen is left.
class OptionsMenu : public platform::Component {
 public:
  MainMenu* mainMenu = nullptr;
  // Option 0 Portuguese, 1 English.
  GUIClass::RadioGroup language;
  // In the three groups below option 0 is yes, option 1 no.
  GUIClass::RadioGroup sound;
  GUIClass::RadioGroup music;
  GUIClass::RadioGroup vibration;
  MainMenu::MenuState state = MainMenu::MenuState::HIDDEN;
  // The back key asked to leave; acted on in the next GUI event.
  bool escape = false;

  void Init() override;
  void Calculate();
  void Hide();
  void Show();
  void Tick() override;
  void DrawGui() override;

 private:
  // One pass of each group: draws it and applies the choice at once.
  void DrawLanguage();
  void DrawSound();
  void DrawMusic();
  void DrawVibration();
  // A yes/no group showing `on`; answers whether yes is chosen after this event.
  bool DrawYesNo(GUIClass::RadioGroup& group, const std::array<std::string, 2>& title, bool on);
  // Back to the main menu, storing the settings.
  void Leave();

  // The groups' answers, refilled every pass into the same strings so that a steady frame
  // allocates nothing.
  std::vector<std::string> languageNames_;
  std::vector<std::string> yesNo_;

  friend struct OptionsMenuTestPeer;
};
