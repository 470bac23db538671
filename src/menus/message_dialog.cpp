/*
 * Shows a modal question and keeps the index of the pressed button for callers that poll
 * GetResult. Init lays out two places, in the middle and over the board, and Open copies one of
 * them into the rectangles that DrawGui uses. Init must therefore run before the first Show or
 * ShowResult.
 */
#include "menus/message_dialog.h"

#include "menus/modal_window.h"

namespace {

// The pointers refer to elements of the vector, so it must not grow or shrink while they are in
// use.
std::vector<GUIClass::Rectangle*> Inside(GUIClass::Rectangle& messageRect,
                                         std::vector<GUIClass::Rectangle>& buttons) {
  std::vector<GUIClass::Rectangle*> inside{&messageRect};
  for (GUIClass::Rectangle& rect : buttons) inside.push_back(&rect);
  return inside;
}

}  // namespace

void MessageDialog::Init() {
  modal_window::LayOut(window, Inside(messageRect, button));
  modal_window::LayOut(resultWindow, Inside(resultMessageRect, resultButton));
  // Saved after LayOut so that the copies hold computed sizes; Open overwrites the drawn
  // rectangles and restores them from here.
  middleWindow = window;
  middleMessageRect = messageRect;
  middleButton = button;
}

void MessageDialog::Show(const std::string& _messageText,
                         const std::vector<std::string>& _buttonCaption) {
  Open(_messageText, _buttonCaption, true, false);
}

void MessageDialog::ShowResult(const std::string& _messageText,
                               const std::vector<std::string>& _buttonCaption) {
  // Over the board only with a button for every answer there.
  const bool placed = modal_window::HasRoom(resultWindow) &&
                      resultButton.size() == middleButton.size() &&
                      modal_window::MessageFits(guiSkin, resultMessageRect, _messageText);
  // A result never dims the board it reports on.
  Open(_messageText, _buttonCaption, false, placed);
}

void MessageDialog::Open(const std::string& text, const std::vector<std::string>& captions,
                         bool _dim, bool _overBoard) {
  dim = _dim;
  overBoard = _overBoard;
  window = overBoard ? resultWindow : middleWindow;
  messageRect = overBoard ? resultMessageRect : middleMessageRect;
  button = overBoard ? resultButton : middleButton;
  messageText = text;
  buttonCaption = captions;
  // Clears the previous answer, so a caller polling for this question cannot take the old one for
  // it.
  result = -1;
  visible = true;
  modal_window::CloseGate();
}

// Stores the answer and reopens the gate; pressing the second button arrives here as 1.
void MessageDialog::Hide(int newResult) {
  result = newResult;
  visible = false;
  modal_window::OpenGate();
}

void MessageDialog::DrawGui() {
  if (!visible) return;
  modal_window::BeginDraw(guiSkin, window, dim);
  for (size_t i = 0; i < button.size(); ++i) {
    // More rectangles than captions: the extra buttons stay blank rather than read past the end.
    const std::string caption = i < buttonCaption.size() ? buttonCaption[i] : std::string();
    // The loop runs on after a press, and EndDraw still follows, because the group opened by
    // BeginDraw has to be closed in this pass.
    if (button[i].ForceButton(caption)) Hide(static_cast<int>(i));
  }
  modal_window::EndDraw(messageRect, messageText);
}
