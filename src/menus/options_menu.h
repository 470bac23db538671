#pragma once

#include <array>
#include <string>
#include <vector>

#include "layout/radio_group.h"
#include "menus/framed_screen.h"

// The options screen: four radio groups, stored when the screen is left.
class OptionsMenu : public FramedScreen {
 public:
  // Option 0 Portuguese, 1 English.
  GUIClass::RadioGroup language;
  // In the three groups below option 0 is yes, option 1 no.
  GUIClass::RadioGroup sound;
  GUIClass::RadioGroup music;
  GUIClass::RadioGroup vibration;

  void Init() override;
  void Calculate();
  void Hide();
  void Show();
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
