#pragma once

#include <string>

#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/gui/style.h"

// A modal message with one button; it closes the input gate while open.
class MessageBox : public platform::Component {
 public:
  GUIClass::Rectangle window;
  // Inside the window; its style names the text style.
  GUIClass::Rectangle messageRect;
  // Inside the window.
  GUIClass::Rectangle button;
  platform::Skin* guiSkin = nullptr;

  void Init() override;
  void Show(const std::string& _messageText, const std::string& _buttonCaption);
  void Hide();
  bool IsVisible() const { return visible; }
  void DrawGui() override;

 private:
  bool visible = false;
  std::string messageText;
  std::string buttonCaption;

  friend struct MessageBoxTestPeer;
};
