#pragma once

#include <string>
#include <vector>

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

// The layout and the centred message that the box and the dialog share.
namespace modal_window {

// Sizes the window against the aspect-locked screen width and places it on the screen; the
// rectangles inside it are laid out against the window.
void LayOut(GUIClass::Rectangle& window, const std::vector<GUIClass::Rectangle*>& inside);
// The skin's "Dim" over the whole screen, so the board behind the window reads as inert; a
// skin without that style leaves the screen as it is.
void DrawDim();
// The message centred both ways in its area, in the style the area names.
void DrawCentredMessage(const GUIClass::Rectangle& messageRect, const std::string& message);

}  // namespace modal_window
