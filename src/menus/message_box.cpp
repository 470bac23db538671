#include "menus/message_box.h"

#include "menus/modal_window.h"

void MessageBox::Init() {
  modal_window::LayOut(window, {&messageRect, &button});
  modal_window::LayOut(resultWindow, {&resultMessageRect, &resultButton});
  middleWindow = window;
  middleMessageRect = messageRect;
  middleButton = button;
  visible = false;
  // The gate starts closed; the box is the component that opens it for the game.
  modal_window::OpenGate();
}

void MessageBox::Show(const std::string& _messageText, const std::string& _buttonCaption) {
  Open(_messageText, _buttonCaption, true, false);
}

void MessageBox::ShowResult(const std::string& _messageText, const std::string& _buttonCaption) {
  const bool placed = modal_window::HasRoom(resultWindow) &&
                      modal_window::MessageFits(guiSkin, resultMessageRect, _messageText);
  // A result never dims the board it reports on.
  Open(_messageText, _buttonCaption, false, placed);
}

void MessageBox::Open(const std::string& text, const std::string& caption, bool _dim,
                      bool _overBoard) {
  dim = _dim;
  overBoard = _overBoard;
  window = overBoard ? resultWindow : middleWindow;
  messageRect = overBoard ? resultMessageRect : middleMessageRect;
  button = overBoard ? resultButton : middleButton;
  messageText = text;
  buttonCaption = caption;
  visible = true;
  modal_window::CloseGate();
}

void MessageBox::Hide() {
  visible = false;
  modal_window::OpenGate();
}

void MessageBox::DrawGui() {
  if (!visible) return;
  modal_window::BeginDraw(guiSkin, window, dim);
  // The box's own button ignores the gate that the box itself holds closed.
  if (button.ForceButton(buttonCaption)) Hide();
  modal_window::EndDraw(messageRect, messageText);
}
