/*
 * Asks a question with several buttons and keeps the answer for the caller to poll. Show resets
 * the result to -1 and closes the input gate; a pressed button calls Hide with its index, which
 * stores the answer and opens the gate. No callback is made: MainMenu::DrawGui, for one, checks
 * GetResult in its own pass.
 */
#include "menus/message_dialog.h"

#include "menus/message_box.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

void MessageDialog::Init() {
  std::vector<GUIClass::Rectangle*> inside{&messageRect};
  for (GUIClass::Rectangle& rect : button) inside.push_back(&rect);
  modal_window::LayOut(window, inside);
}

void MessageDialog::Show(const std::string& _messageText,
                         const std::vector<std::string>& _buttonCaption) {
  messageText = _messageText;
  buttonCaption = _buttonCaption;
  // Without this reset, a caller polling right after Show would take the previous answer for the
  // new one.
  result = -1;
  visible = true;
  GUIClass::active = false;
}

void MessageDialog::Hide(int newResult) {
  result = newResult;
  visible = false;
  GUIClass::active = true;
}

void MessageDialog::DrawGui() {
  if (!visible) return;
  platform::Gui& gui = platform::gui();
  gui.SetSkin(guiSkin);
  modal_window::DrawDim();
  window.DrawLabel("");
  gui.BeginGroup(window.Get());
  for (size_t i = 0; i < button.size(); ++i) {
    // More rectangles than captions: the extra buttons stay blank rather than read past the end.
    const std::string caption = i < buttonCaption.size() ? buttonCaption[i] : std::string();
    if (button[i].ForceButton(caption)) Hide(static_cast<int>(i));
  }
  modal_window::DrawCentredMessage(messageRect, messageText);
  gui.EndGroup();
}
