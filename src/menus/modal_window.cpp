/*
 * Lays out, measures and draws the window common to the modal messages, keeping no state but the
 * shared gate GUIClass::active. A caller runs LayOut first, then in every drawing pass calls
 * BeginDraw, draws its buttons and calls EndDraw. BeginDraw leaves a group open that EndDraw
 * closes, so the two must stay paired.
 */
#include "menus/modal_window.h"

#include "layout/rounding.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace modal_window {

namespace {

// The skin's "Dim" over the whole screen, so the screen behind the window reads as inert; a
// skin without that style leaves the screen as it is.
void DrawDim() {
  platform::Gui& gui = platform::gui();
  const platform::Skin* skin = gui.CurrentSkin();
  const platform::Style* dim = skin ? skin->TryFind("Dim") : nullptr;
  if (!dim) return;
  const platform::Device& device = platform::device();
  gui.Label({0.0f, 0.0f, static_cast<float>(device.ScreenWidth()),
             static_cast<float>(device.ScreenHeight())},
            "", *dim);
}

}  // namespace

void LayOut(GUIClass::Rectangle& window, const std::vector<GUIClass::Rectangle*>& inside) {
  const int screenWidth = platform::device().ScreenWidth();
  const int screenHeight = platform::device().ScreenHeight();
  // Sized against the aspect-locked width so the panel keeps its proportions on wide screens.
  const int lockedWidth = layout::Round(Globals::aspectRatio * static_cast<float>(screenHeight));
  // Size uses the locked width but position the real one: at a ratio of 1.5, a 1600 by 800 screen
  // sizes against 1200 and places against 1600.
  window.CalculateSize(lockedWidth, screenHeight);
  window.CalculatePosition(screenWidth, screenHeight);
  for (GUIClass::Rectangle* rect : inside) rect->Calculate(window.realWidth, window.realHeight);
}

bool HasRoom(const GUIClass::Rectangle& window) {
  return window.realWidth > 0 && window.realHeight > 0;
}

// A style without word wrap is measured with width 0, so a 320 pixel line fails a 300 pixel area;
// a wrapping one can fail by height instead. An exact fit passes.
bool MessageFits(const platform::Skin* skin, const GUIClass::Rectangle& area,
                 const std::string& message) {
  const platform::Style* style = skin ? skin->TryFind(area.style) : nullptr;
  if (!style) return true;
  // The skin cannot be null here, since the style was found in it.
  const platform::Font* font = style->font ? style->font.get() : skin->font.get();
  if (!font) return true;
  const float width = static_cast<float>(area.realWidth);
  const Vec2 size =
      platform::renderer().MeasureText(*font, message, style->wordWrap ? width : 0.0f);
  return size.x <= width && size.y <= static_cast<float>(area.realHeight);
}

// The gate is a plain flag, not a count: one OpenGate undoes any number of closings, including the
// help window's.
void CloseGate() {
  GUIClass::active = false;
}

void OpenGate() {
  GUIClass::active = true;
}

void BeginDraw(platform::Skin* skin, const GUIClass::Rectangle& window, bool dim) {
  platform::Gui& gui = platform::gui();
  // Must precede DrawDim, which looks up its style in the current skin; the dim in turn goes
  // before the window so that it lies underneath.
  gui.SetSkin(skin);
  if (dim) DrawDim();
  window.DrawLabel("");
  gui.BeginGroup(window.Get());
}

void EndDraw(const GUIClass::Rectangle& messageRect, const std::string& message) {
  platform::Gui& gui = platform::gui();
  const RectF area = messageRect.Get();
  gui.BeginGroup(area);
  // The fixed height gives the flexible spaces room to share: a message 40 high in an area of 100
  // gets 30 above and 30 below.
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
  // Closes the window's group from BeginDraw; the call before it closed the message area's.
  gui.EndGroup();
}

}  // namespace modal_window
