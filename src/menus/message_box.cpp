/*
 * Shows a one-button message and provides the layout and drawing helpers for modal windows. Show
 * stores the texts and closes the gate GUIClass::active, which holds back ordinary controls; Hide
 * opens it again. DrawGui sets the skin, dims the screen, then draws the window with its button
 * and message inside one group.
 */
#include "menus/message_box.h"

#include "layout/rounding.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace modal_window {

void LayOut(GUIClass::Rectangle& window, const std::vector<GUIClass::Rectangle*>& inside) {
  const int screenWidth = platform::device().ScreenWidth();
  const int screenHeight = platform::device().ScreenHeight();
  // Sized against the aspect-locked width so the panel keeps its proportions on wide screens.
  const int lockedWidth = layout::Round(Globals::aspectRatio * static_cast<float>(screenHeight));
  // With a ratio of 1.5 on a screen 2000 by 800, the window is sized against 1200 by 800 but
  // placed within the full 2000. It must be sized before the inner rectangles, which use its real
  // size.
  window.CalculateSize(lockedWidth, screenHeight);
  window.CalculatePosition(screenWidth, screenHeight);
  for (GUIClass::Rectangle* rect : inside) rect->Calculate(window.realWidth, window.realHeight);
}

void DrawDim() {
  platform::Gui& gui = platform::gui();
  // The style comes from the current skin, so the caller sets its own skin first.
  const platform::Skin* skin = gui.CurrentSkin();
  const platform::Style* dim = skin ? skin->TryFind("Dim") : nullptr;
  if (!dim) return;
  const platform::Device& device = platform::device();
  gui.Label({0.0f, 0.0f, static_cast<float>(device.ScreenWidth()),
             static_cast<float>(device.ScreenHeight())},
            "", *dim);
}

void DrawCentredMessage(const GUIClass::Rectangle& messageRect, const std::string& message) {
  platform::Gui& gui = platform::gui();
  const RectF area = messageRect.Get();
  gui.BeginGroup(area);
  // The column is as high as the area and the row as wide. The flexible spaces on both sides of
  // the label share the spare room equally, which centres it.
  gui.BeginVertical(platform::LayoutOptions::Height(area.height).Expand(false, false));
  gui.FlexibleSpace();
  gui.BeginHorizontal(platform::LayoutOptions::Width(area.width));
  gui.FlexibleSpace();
  gui.LayoutLabel(message, gui.FindStyle(messageRect.style));
  gui.FlexibleSpace();
  gui.EndHorizontal();
  gui.FlexibleSpace();
  gui.EndVertical();
  gui.EndGroup();
}

}  // namespace modal_window

void MessageBox::Init() {
  modal_window::LayOut(window, {&messageRect, &button});
  visible = false;
  // The gate starts closed; the box is the component that opens it for the game.
  GUIClass::active = true;
}

// The gate is one shared flag, not a count: whichever window hides first opens it for everything.
void MessageBox::Show(const std::string& _messageText, const std::string& _buttonCaption) {
  messageText = _messageText;
  buttonCaption = _buttonCaption;
  visible = true;
  GUIClass::active = false;
}

void MessageBox::Hide() {
  visible = false;
  GUIClass::active = true;
}

void MessageBox::DrawGui() {
  if (!visible) return;
  platform::Gui& gui = platform::gui();
  gui.SetSkin(guiSkin);
  modal_window::DrawDim();
  window.DrawLabel("");
  gui.BeginGroup(window.Get());
  // The box's own button ignores the gate that the box itself holds closed.
  if (button.ForceButton(buttonCaption)) Hide();
  // Still drawn in the pass in which the button closed the box; the group must be ended in any
  // case.
  modal_window::DrawCentredMessage(messageRect, messageText);
  gui.EndGroup();
}
