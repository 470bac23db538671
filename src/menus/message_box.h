#pragma once

#include <string>

#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/gui/style.h"

// A modal message with one button; it closes the input gate while open.
class MessageBox : public platform::Component {
 public:
  // Where the box stands, as drawn; at start-up and for every message but a result, its
  // place on the screen's middle.
  GUIClass::Rectangle window;
  // Inside the window; its style names the text style.
  GUIClass::Rectangle messageRect;
  // Inside the window.
  GUIClass::Rectangle button;
  // Where a level's result stands: over the empty home row of the heads, so that the finished
  // board stays in sight. A scene without it shows results in the middle.
  GUIClass::Rectangle resultWindow;
  GUIClass::Rectangle resultMessageRect;
  GUIClass::Rectangle resultButton;
  platform::Skin* guiSkin = nullptr;

  void Init() override;
  void Show(const std::string& _messageText, const std::string& _buttonCaption);
  // The same without the dim, over the finished board when the message fits there.
  void ShowResult(const std::string& _messageText, const std::string& _buttonCaption);
  void Hide();
  bool IsVisible() const { return visible; }
  void DrawGui() override;

 private:
  void Open(const std::string& text, const std::string& caption, bool _dim, bool _overBoard);

  bool visible = false;
  // A question dims the screen behind it; a result leaves the board bright.
  bool dim = true;
  bool overBoard = false;
  std::string messageText;
  std::string buttonCaption;
  // The middle place, kept while the drawn rectangles stand over the board.
  GUIClass::Rectangle middleWindow;
  GUIClass::Rectangle middleMessageRect;
  GUIClass::Rectangle middleButton;

  friend struct MessageBoxTestPeer;
};
