#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "menus/hub_links.h"
#include "platform/component.h"
#include "platform/gui/style.h"
#include "platform/texture.h"

// The first screen and the hub: it holds every other component (`HubLinks`) and runs the
// start-up.
class MainMenu : public platform::Component, public HubLinks {
 public:
  // Visibility of the main menu, the shop and the options screen.
  enum class MenuState : int32_t { HIDDEN = 0, VISIBLE = 1 };

  platform::Skin* guiSkin = nullptr;
  GUIClass::Rectangle background;
  // 0: the main menu's picture; 1: the picture of the shop and the options screen.
  std::vector<platform::TexturePtr> backgroundImage;
  // Pictures standing on the menu's background where the layout puts them (against the whole
  // screen), under the buttons: they keep clear of the buttons on every screen shape, which a
  // cropped background cannot.
  struct Decor {
    platform::TexturePtr picture;
    GUIClass::Rectangle position;
  };
  std::vector<Decor> decor;
  GUIClass::Rectangle newGameButton;
  GUIClass::Rectangle resumeButton;
  GUIClass::Rectangle packageButton;
  GUIClass::Rectangle optionsButton;
  // The EXIT button.
  GUIClass::Rectangle creditsButton;
  // Title of the shop and the options screen, in screen coordinates.
  GUIClass::Rectangle titleButton;
  GUIClass::Rectangle aspectRect;
  MenuState state = MenuState::HIDDEN;
  bool waitingDialog = false;

  void Init() override;
  void Hide();
  void Show();
  void Tick() override;
  void DrawGui() override;
  // Asks whether a new game may replace the saved one, naming its level and package
  // (answer 0 yes, 1 no). The main menu's NEW GAME and the shop's PLAY ask it alike.
  void ShowNewGameQuestion();
  // The back key went down this frame while the GUI takes input, and the help window did not
  // keep it for itself. Every screen leaves by it.
  bool BackPressed();
  // What the shop and the options screen draw behind their own controls: the skin, their
  // picture and `title`.
  void DrawScreenFrame(const std::string& title);

 private:
  void LayOut();
  // The five buttons; answers the clip their clicks ask for, or `pending` when none.
  int DrawButtons(int pending);
  void StartGame(bool resume);

  friend struct MainMenuTestPeer;
};
