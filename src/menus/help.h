#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/texture.h"
#include "platform/types.h"

class MainMenu;

namespace help {

// A help paragraph as the window draws it: its closing line break, which parts it from the
// next, becomes a gap of half a line of its font (a whole empty line made the longest pages
// taller than the window of the smallest screens).
std::string_view ParagraphBody(std::string_view paragraph);
float ParagraphGap(int lineHeight);

}  // namespace help

// The help button on every screen and the help window it opens.
class HelpClass : public platform::Component {
 public:
  // Which screen's text is shown.
  enum class HelpType : int32_t { MAINMENU = 0, SHOP = 1, OPTIONS = 2, CREDITS = 3, GAMEPLAY = 4 };

  GUIClass::Rectangle helpButton;
  GUIClass::Rectangle window;
  GUIClass::Rectangle textRect;
  GUIClass::Rectangle closeButton;
  // Drawn over the whole background while the window is open.
  platform::TexturePtr backgroundImage;
  MainMenu* mainMenu = nullptr;

  void Init() override;
  void Calculate();
  // True in the frame in which the back key closed the window.
  bool Escape() const { return escape; }
  void SetType(HelpType newType);
  void SetActive(bool active);
  void ShowHint();
  void HideHint();
  void Tick() override;
  void LateTick() override;
  void DrawGui() override;

 private:
  // The window's rectangle on the screen: it is laid out inside the aspect-locked frame.
  RectF WindowOnScreen() const;
  void DrawWindow();

  HelpType type = HelpType::MAINMENU;
  bool visible = false;
  bool _active = false;
  // The paragraphs of language 0, then as many of language 1.
  std::vector<std::string> text;
  Vec2 scrollPosition;
  bool escape = false;

  friend struct HelpClassTestPeer;
};
