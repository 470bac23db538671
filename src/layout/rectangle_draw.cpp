/*
 * Paints a rectangle at its computed pixels and passes input to the GUI, so the layout must be
 * calculated first. Labels and pictures act on repaint events alone, while open-gate buttons and
 * text fields reach the GUI on every event.
 */
#include "layout/gui_class.h"
#include "platform/services.h"

namespace {

bool IsRepaint() {
  return platform::gui().EventType() == platform::GuiEventType::Repaint;
}

}  // namespace

void GUIClass::Rectangle::DrawLabel(const std::string& caption) const {
  DrawLabel(caption, style);
}

void GUIClass::Rectangle::DrawLabel(const std::string& caption,
                                    const std::string& labelStyle) const {
  if (!IsRepaint()) return;
  platform::Gui& gui = platform::gui();
  gui.Label(Get(), caption, gui.FindStyle(labelStyle));
}

bool GUIClass::Rectangle::DrawButton(const std::string& caption) const {
  return DrawButton(caption, style);
}

bool GUIClass::Rectangle::DrawButton(const std::string& caption,
                                     const std::string& buttonStyle) const {
  // The gate is tested before the GUI sees the button, so a closed one ignores buttonStyle and
  // paints nothing outside repaint.
  if (!active) {
    // Inert: painted in the rectangle's own style, never hit-tested.
    DrawLabel(caption);
    return false;
  }
  platform::Gui& gui = platform::gui();
  return gui.Button(Get(), caption, gui.FindStyle(buttonStyle));
}

bool GUIClass::Rectangle::ForceButton(const std::string& caption) const {
  platform::Gui& gui = platform::gui();
  return gui.Button(Get(), caption, gui.FindStyle(style));
}

void GUIClass::Rectangle::DrawPicture(const platform::TexturePtr& texture,
                                      platform::ScaleMode mode) const {
  // A null texture leaves the area undrawn; the test must precede the dereference below.
  if (!texture || !IsRepaint()) return;
  platform::gui().DrawTexture(Get(), *texture, mode);
}

// The rectangle keeps no copy of the text, so the caller must store the result and pass it back
// next time.
std::string GUIClass::Rectangle::DrawField(const std::string& text) const {
  platform::Gui& gui = platform::gui();
  return gui.TextField(Get(), text, gui.FindStyle(style));
}
