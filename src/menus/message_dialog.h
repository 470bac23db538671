#pragma once

#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/gui/style.h"

// A modal question with a row of buttons; it records which one was pressed.
class MessageDialog : public platform::Component {
 public:
  // Where the dialog stands, as drawn; at start-up and for every question, its place on the
  // screen's middle.
  GUIClass::Rectangle window;
  // Inside the window; its style names the text style.
  GUIClass::Rectangle messageRect;
  // One per button, inside the window.
  std::vector<GUIClass::Rectangle> button;
  // Where a lost level's question stands: over the empty home row of the heads, so that the
  // finished board stays in sight. A scene without it asks in the middle.
  GUIClass::Rectangle resultWindow;
  GUIClass::Rectangle resultMessageRect;
  std::vector<GUIClass::Rectangle> resultButton;
  platform::Skin* guiSkin = nullptr;

  void Init() override;
  void Show(const std::string& _messageText, const std::vector<std::string>& _buttonCaption);
  // The same without the dim, over the finished board when the message fits there.
  void ShowResult(const std::string& _messageText, const std::vector<std::string>& _buttonCaption);
  void Hide(int newResult);
  // -1 while open; afterwards the index of the pressed button.
  int GetResult() const { return result; }
  void DrawGui() override;

 private:
  void Open(const std::string& text, const std::vector<std::string>& captions, bool _dim,
            bool _overBoard);

  int result = 0;
  bool visible = false;
  // A question dims the screen behind it; a result leaves the board bright.
  bool dim = true;
  bool overBoard = false;
  std::string messageText;
  std::vector<std::string> buttonCaption;
  // The middle place, kept while the drawn rectangles stand over the board.
  GUIClass::Rectangle middleWindow;
  GUIClass::Rectangle middleMessageRect;
  std::vector<GUIClass::Rectangle> middleButton;

  friend struct MessageDialogTestPeer;
};
