#pragma once

#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/gui/style.h"

// A modal question with a row of buttons; it records which one was pressed.
class MessageDialog : public platform::Component {
 public:
  GUIClass::Rectangle window;
  // Inside the window; its style names the text style.
  GUIClass::Rectangle messageRect;
  // One per button, inside the window.
  std::vector<GUIClass::Rectangle> button;
  platform::Skin* guiSkin = nullptr;

  void Init() override;
  void Show(const std::string& _messageText, const std::vector<std::string>& _buttonCaption);
  void Hide(int newResult);
  // -1 while open; afterwards the index of the pressed button.
  int GetResult() const { return result; }
  void DrawGui() override;

 private:
  int result = 0;
  bool visible = false;
  std::string messageText;
  std::vector<std::string> buttonCaption;

  friend struct MessageDialogTestPeer;
};
