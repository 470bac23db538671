#pragma once

#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/layout_internal.h"

namespace platform {

// An open group: where its origin lies and what it clips to, both in the coordinates the
// transform `matrix` (the one current when it opened) maps to the screen.
struct GroupFrame {
  Vec2 origin;
  Vec2 size;
  RectF clip;
  Affine matrix;
};

struct Gui::Impl {
  explicit Impl(Renderer& r) : renderer(r), layout(r) {}

  // --- coordinates ---
  Vec2 Origin() const { return groups.empty() ? Vec2{} : groups.back().origin; }
  // The clip in the coordinates of the current transform, before the group origin.
  RectF Clip() const;
  // The clip, the transform and the pointer in the innermost group's coordinates.
  RectF LocalClip() const;
  Affine LocalTransform() const;
  Vec2 LocalPointer() const;
  bool PointerInside(const RectF& rect) const;
  RectF ScreenRect(const RectF& rect) const;
  gui_detail::LayoutPlace Place() const;
  void PushFrame(const RectF& rect, Vec2 scroll);
  void PopFrame();

  // --- controls ---
  int NextId() { return ++nextId; }
  // Takes a press inside `rect` for control `id`; true on the release inside after it.
  bool Click(int id, const RectF& rect);
  bool IsHot(int id, const RectF& rect) const;
  const Font* FontOf(const Style& style);
  gui_detail::TextSizing Sizing(const Style& style) const;
  // A control's background and text, as drawn in the repaint event.
  void DrawBox(const RectF& rect, std::string_view text, const Style& style,
               const StyleState& state);
  void RecordText(const RectF& rect, std::string_view text, const Style& style);

  Renderer& renderer;
  GuiEventType type = GuiEventType::Layout;
  bool inEvent = false;
  Vec2 screenPointer;
  std::string key;

  Skin defaultSkin;
  Skin* skin = &defaultSkin;

  Affine matrix;
  ColorRGBA color;
  ColorRGBA contentColor;
  std::vector<GroupFrame> groups;

  int nextId = 0;
  int hotId = 0;  // the pressed control, 0 for none
  RectF hotRect;  // its rectangle on the screen, so that a changed screen does not inherit it
  bool pressTaken = false;
  int focusId = 0;
  RectF focusRect;

  // The repaint being drawn fills `texts` from the front, reusing the strings of the repaint
  // before last, so that a steady frame allocates nothing.
  std::vector<DrawnText> texts;
  std::size_t textCount = 0;
  std::vector<DrawnText> lastTexts;
  // Filled by the repaint being drawn; the two lists swap at its end, keeping their room.
  KeyboardTargets targets;
  KeyboardTargets lastTargets;
  RectF focusRing;
  TexturePtr ringTexture;  // one white pixel, made at the first ring
  void DrawFocusRing();
  std::vector<std::string> fontless;  // styles already reported for having no font
  bool reportedOpenGroups = false;

  gui_detail::Layout layout;
};

}  // namespace platform
