/*
 * Draws the controls that are placed by an explicit rectangle and decides when they are pressed. A
 * MouseDown stores the id and screen rectangle of the control it hits, the MouseUp compares them,
 * and the Repaint draws text controls through DrawBox. Ids are handed out by call order, so a
 * press finds its release only if the controls that take ids are called in the same order in both
 * events.
 */
#include <algorithm>
#include <array>

#include "platform/gui/geometry_internal.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_internal.h"
#include "platform/gui/log_internal.h"

namespace platform {

namespace {

// A pressed control looks active only while the pointer is on it: dragged off it looks normal,
// dragged back it looks active again.
const StyleState& ControlState(const Style& style, bool pressed, bool inside) {
  if (pressed && inside) return style.active;
  if (inside) return style.hover;
  return style.normal;
}

}  // namespace

bool Gui::Impl::Click(int id, const RectF& rect) {
  if (type == GuiEventType::MouseDown) {
    // The first control that the press lands in takes it.
    if (!pressTaken && PointerInside(rect)) {
      hotId = id;
      hotRect = ScreenRect(rect);
      pressTaken = true;
    }
    return false;
  }
  // hotId is still set here, because EndEvent clears it only after the controls have seen the
  // MouseUp.
  if (type == GuiEventType::MouseUp) return IsHot(id, rect) && PointerInside(rect);
  return false;
}

bool Gui::Impl::IsHot(int id, const RectF& rect) const {
  // The rectangles must match exactly, so a control that moves or resizes on the screen between
  // press and release loses the press. Ids start at 1, which leaves 0 free for none.
  return hotId != 0 && hotId == id && hotRect == ScreenRect(rect);
}

const Font* Gui::Impl::FontOf(const Style& style) {
  if (style.font) return style.font.get();
  if (skin->font) return skin->font.get();
  if (std::find(fontless.begin(), fontless.end(), style.name) == fontless.end()) {
    fontless.push_back(style.name);
    gui_detail::LogLine("skin: style \"" + style.name +
                        "\" has no font and the skin no default font; its texts are not drawn");
  }
  return nullptr;
}

gui_detail::TextSizing Gui::Impl::Sizing(const Style& style) const {
  gui_detail::TextSizing sizing;
  sizing.font = style.font ? style.font : skin->font;
  sizing.padding = style.padding;
  sizing.wordWrap = style.wordWrap;
  sizing.fixedWidth = style.fixedWidth;
  sizing.fixedHeight = style.fixedHeight;
  sizing.stretchWidth = style.stretchWidth;
  sizing.stretchHeight = style.stretchHeight;
  return sizing;
}

void Gui::Impl::DrawBox(const RectF& rect, std::string_view text, const Style& style,
                        const StyleState& state) {
  const RectF clip = LocalClip();
  if (clip.width <= 0.0f || clip.height <= 0.0f || !gui_detail::Overlaps(rect, clip)) return;
  const Affine transform = LocalTransform();
  // A state without a picture of its own shows the normal one.
  const Texture* background =
      state.background ? state.background.get() : style.normal.background.get();
  if (background) {
    std::array<gui_detail::Piece, 9> pieces;
    const int count = gui_detail::NineSlice(rect, background->Width(), background->Height(),
                                            style.border, &pieces, BorderScale(style, rect.height));
    for (int i = 0; i < count; ++i) {
      renderer.DrawTexture(*background, pieces[i].dest, pieces[i].uv, transform, color, clip);
    }
  }
  // Text that is empty, wholly clipped away or without a font returns before RecordText, so it is
  // missing from LastRepaintTexts too.
  if (text.empty()) return;
  const Font* font = FontOf(style);
  if (!font) return;
  const RectF inner = TextArea(style, rect);
  renderer.DrawText(*font, text, inner, style.alignment, style.wordWrap,
                    state.textColor * color * contentColor, transform, clip);
  RecordText(rect, text, style);
}

void Gui::Impl::RecordText(const RectF& rect, std::string_view text, const Style& style) {
  // Slots below textCount belong to this repaint, later ones hold leftovers. With 5 slots and
  // textCount 2, the text overwrites slot 2 and the count becomes 3; a slot is added only when all
  // are in use.
  if (textCount == texts.size()) texts.emplace_back();
  DrawnText& drawn = texts[textCount++];
  drawn.rect = ScreenRect(rect);
  drawn.style.assign(style.name);
  drawn.text.assign(text);
}

void Gui::Label(const RectF& rect, std::string_view text, const Style& style) {
  Impl& g = *impl_;
  if (g.type != GuiEventType::Repaint) return;
  g.DrawBox(rect, text, style, g.PointerInside(rect) ? style.hover : style.normal);
}

bool Gui::Button(const RectF& rect, std::string_view text, const Style& style) {
  Impl& g = *impl_;
  // The id is taken in every event, even those the button ignores, or the controls after it would
  // get different ids in different events.
  const int id = g.NextId();
  const bool clicked = g.Click(id, rect);
  if (g.type == GuiEventType::Repaint) {
    g.DrawBox(rect, text, style, ControlState(style, g.IsHot(id, rect), g.PointerInside(rect)));
    g.targets.buttons.push_back(g.ScreenRect(rect));
  }
  return clicked;
}

// There is no text input event, so the field only takes and loses the keyboard focus; its text
// comes back unchanged.
std::string Gui::TextField(const RectF& rect, const std::string& text, const Style& style) {
  Impl& g = *impl_;
  const int id = g.NextId();
  const bool focused = g.focusId == id && g.focusRect == g.ScreenRect(rect);
  if (g.type == GuiEventType::MouseDown) {
    if (!g.pressTaken && g.PointerInside(rect)) {
      g.hotId = g.focusId = id;
      g.hotRect = g.focusRect = g.ScreenRect(rect);
      g.pressTaken = true;
    } else if (focused) {
      // Reached when the press lands elsewhere, or when an earlier control took it.
      g.focusId = 0;
    }
  }
  if (g.type == GuiEventType::Repaint) {
    const bool inside = g.PointerInside(rect);
    g.DrawBox(rect, text, style, focused ? style.active : inside ? style.hover : style.normal);
  }
  return text;
}

void Gui::DrawTexture(const RectF& rect, const Texture& texture, ScaleMode mode) {
  Impl& g = *impl_;
  if (g.type != GuiEventType::Repaint) return;
  const RectF clip = g.LocalClip();
  if (clip.width <= 0.0f || clip.height <= 0.0f || !gui_detail::Overlaps(rect, clip)) return;
  gui_detail::Piece piece;
  if (!gui_detail::PlacePicture(rect, texture.Width(), texture.Height(), mode, &piece)) return;
  // Pictures are tinted by contentColor as well, unlike the backgrounds in DrawBox.
  g.renderer.DrawTexture(texture, piece.dest, piece.uv, g.LocalTransform(),
                         g.color * g.contentColor, clip);
}

}  // namespace platform
