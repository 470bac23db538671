/*
 * Runs the GUI's event cycle and keeps the transform, colours and open groups that controls draw
 * and hit-test with. BeginEvent resets that state, the controls run, and EndEvent closes leftover
 * groups and, after a Repaint, publishes the recorded texts and targets by swapping lists. A
 * control's point first gets the innermost group's origin added and then goes through the matrix
 * to the screen; the pointer takes the inverse path. Skin, focus and focus ring outlast the event.
 */
#include "platform/gui/gui.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gui/geometry_internal.h"
#include "platform/gui/gui_internal.h"
#include "platform/gui/log_internal.h"

namespace platform {

using gui_detail::BoundingBox;
using gui_detail::Intersect;
using gui_detail::Moved;

RectF Gui::Impl::Clip() const {
  if (groups.empty()) return gui_detail::kUnbounded;
  const GroupFrame& frame = groups.back();
  if (frame.matrix == matrix) return frame.clip;
  // The group opened under another transform: carry its clip over when it stays a rectangle;
  // otherwise only the screen's edges cut.
  Affine inverse;
  if (!gui_detail::Invert(matrix, &inverse)) return gui_detail::kUnbounded;
  // Goes from the group's opening transform to the screen and back into the current one. A clip of
  // (0, 0, 100, 50) opened without a transform becomes (0, 0, 50, 25) once the matrix scales by 2
  // about the origin: the same area on the screen.
  const Affine toHere = Affine::Compose(frame.matrix, inverse);
  if (!gui_detail::NearlyAxisAligned(toHere)) return gui_detail::kUnbounded;
  return BoundingBox(toHere, frame.clip);
}

RectF Gui::Impl::LocalClip() const {
  const Vec2 origin = Origin();
  return Moved(Clip(), {-origin.x, -origin.y});
}

Affine Gui::Impl::LocalTransform() const {
  const Vec2 origin = Origin();
  return Affine::Compose(Affine::Translation(origin.x, origin.y), matrix);
}

Vec2 Gui::Impl::LocalPointer() const {
  Affine inverse;
  // Under a transform that flattens everything the pointer is nowhere.
  if (!gui_detail::Invert(matrix, &inverse)) return {-1.0e9f, -1.0e9f};
  return inverse.Apply(screenPointer) - Origin();
}

// The clip test keeps the part of a control that its group cuts off from taking the pointer.
bool Gui::Impl::PointerInside(const RectF& rect) const {
  const Vec2 pointer = LocalPointer();
  return rect.Contains(pointer) && LocalClip().Contains(pointer);
}

// For a rotated control this is the box around it, larger than the control itself, so hit tests
// use PointerInside instead.
RectF Gui::Impl::ScreenRect(const RectF& rect) const {
  return BoundingBox(LocalTransform(), rect);
}

gui_detail::LayoutPlace Gui::Impl::Place() const {
  if (groups.empty()) {
    return {
        {},
        {static_cast<float>(renderer.ScreenWidth()), static_cast<float>(renderer.ScreenHeight())}};
  }
  return {groups.back().origin, groups.back().size};
}

// The new clip is cut by the enclosing one, so Clip() has to be read before the push. Scrolling
// shifts only the origin: in a group at (10, 20), a rect at (5, 5) with scroll (0, 30) clips from
// (15, 25) but has its origin at (15, -5).
void Gui::Impl::PushFrame(const RectF& rect, Vec2 scroll) {
  const Vec2 origin = Origin();
  const RectF clip = Intersect(Moved(rect, origin), Clip());
  groups.push_back({{origin.x + rect.x - scroll.x, origin.y + rect.y - scroll.y},
                    {rect.width, rect.height},
                    clip,
                    matrix});
}

void Gui::Impl::PopFrame() {
  if (!groups.empty()) groups.pop_back();
}

Gui::Gui(Renderer& renderer) : impl_(std::make_unique<Impl>(renderer)) {}

Gui::~Gui() = default;

void Gui::BeginEvent(GuiEventType type, Vec2 screenPointer, std::string_view key) {
  // An event left open is ended first, while its type is still stored, so that an unfinished
  // Repaint still publishes its lists.
  if (impl_->inEvent) EndEvent();
  Impl& g = *impl_;
  g.inEvent = true;
  g.type = type;
  g.screenPointer = screenPointer;
  g.key.assign(key);
  g.groups.clear();
  g.matrix = Affine{};
  g.color = ColorRGBA{};
  g.contentColor = ColorRGBA{};
  g.nextId = 0;
  if (type == GuiEventType::MouseDown) {
    // A new press replaces one whose release never came.
    g.hotId = 0;
    g.pressTaken = false;
  }
  if (type == GuiEventType::Repaint) {
    g.textCount = 0;
    g.targets.buttons.clear();
    g.targets.lanes.clear();
    g.targets.hasShortcut = false;
  }
  g.layout.BeginEvent(type == GuiEventType::Layout);
}

void Gui::EndEvent() {
  Impl& g = *impl_;
  if (!g.inEvent) return;
  g.inEvent = false;
  if (g.type == GuiEventType::MouseUp) g.hotId = 0;
  if (!g.groups.empty() && !g.reportedOpenGroups) {
    g.reportedOpenGroups = true;
    gui_detail::LogLine("gui: " + std::to_string(g.groups.size()) +
                        " group(s) left open at the end of an event; closing them");
  }
  g.groups.clear();
  g.layout.EndEvent(g.type == GuiEventType::Repaint);
  if (g.type == GuiEventType::Repaint) {
    // Drops slots left over from an older, longer repaint before the swap publishes the list.
    g.texts.resize(g.textCount);
    g.lastTexts.swap(g.texts);
    g.DrawFocusRing();
    std::swap(g.lastTargets, g.targets);
  }
}

void Gui::Impl::DrawFocusRing() {
  if (!(focusRing.width > 0.0f) || !(focusRing.height > 0.0f)) return;
  if (!ringTexture) {
    ringTexture = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
    if (!ringTexture) return;
    ringTexture->SetPixel(0, 0, ColorRGBA{});
    ringTexture->Apply();
  }
  // A dark band inside a light one, so that the ring shows on any picture.
  const float band =
      std::max(2.0f, std::round(static_cast<float>(renderer.ScreenHeight()) / 300.0f));
  const RectF uv{0.0f, 0.0f, 1.0f, 1.0f};
  const ColorRGBA light{1.0f, 1.0f, 1.0f, 1.0f};
  const ColorRGBA dark{0.05f, 0.05f, 0.3f, 1.0f};
  // Negative insets grow the rectangle outwards. On a screen 1080 lines high the band is 3.6
  // rounded to 4 pixels, so the light frame lies 8 to 4 pixels outside the focus rectangle and the
  // dark one 4 to 0.
  for (const auto& [inset, tint] : {std::pair{-2.0f * band, light}, std::pair{-band, dark}}) {
    const RectF r{focusRing.x + inset, focusRing.y + inset, focusRing.width - 2.0f * inset,
                  focusRing.height - 2.0f * inset};
    const RectF bars[] = {{r.x, r.y, r.width, band},
                          {r.x, r.y + r.height - band, r.width, band},
                          {r.x, r.y + band, band, r.height - 2.0f * band},
                          {r.x + r.width - band, r.y + band, band, r.height - 2.0f * band}};
    for (const RectF& bar : bars) {
      renderer.DrawTexture(*ringTexture, bar, uv, Affine{}, tint, gui_detail::kUnbounded);
    }
  }
}

void Gui::DeclareLane(const RectF& rect, float step) {
  Impl& g = *impl_;
  if (g.type != GuiEventType::Repaint) return;
  g.targets.lanes.push_back(g.ScreenRect(rect));
  g.targets.laneStep = step;
}

void Gui::DeclareShortcut(const RectF& rect) {
  Impl& g = *impl_;
  if (g.type != GuiEventType::Repaint) return;
  g.targets.shortcut = g.ScreenRect(rect);
  g.targets.hasShortcut = true;
}

void Gui::SetFocusRing(const RectF& screenRect) {
  impl_->focusRing = screenRect;
}

const KeyboardTargets& Gui::LastRepaintTargets() const {
  return impl_->lastTargets;
}

GuiEventType Gui::EventType() const {
  return impl_->type;
}

Vec2 Gui::MousePosition() const {
  return impl_->LocalPointer();
}

// The view points into the stored key, which the next BeginEvent overwrites.
std::string_view Gui::EventKey() const {
  return impl_->key;
}

// Only the pointer is kept, so the skin must stay alive until another is set. Null brings back the
// default skin.
void Gui::SetSkin(Skin* skin) {
  impl_->skin = skin ? skin : &impl_->defaultSkin;
}

Skin* Gui::CurrentSkin() const {
  return impl_->skin;
}

Style& Gui::FindStyle(const std::string& name) {
  return impl_->skin->Find(name);
}

void Gui::ClearFocus() {
  impl_->focusId = 0;
}

void Gui::BeginGroup(const RectF& rect) {
  impl_->PushFrame(rect, {});
}

void Gui::EndGroup() {
  impl_->PopFrame();
}

const Affine& Gui::Matrix() const {
  return impl_->matrix;
}

// EndGroup does not put the matrix back, so a caller that changes it for a few controls restores
// it itself.
void Gui::SetMatrix(const Affine& matrix) {
  impl_->matrix = matrix;
}

void Gui::RotateAroundPivot(float degrees, Vec2 pivot) {
  // The matrix acts on coordinates that already include the group origin, so the pivot needs it
  // too. The pivot does not go through the current matrix: after a scale by 2 it names a point in
  // the scaled result.
  const Vec2 p = pivot + impl_->Origin();
  impl_->matrix = Affine::Compose(impl_->matrix, gui_detail::RotationAbout(degrees, p));
}

void Gui::ScaleAroundPivot(Vec2 scale, Vec2 pivot) {
  const Vec2 p = pivot + impl_->Origin();
  impl_->matrix = Affine::Compose(impl_->matrix, gui_detail::ScaleAbout(scale, p));
}

ColorRGBA Gui::Color() const {
  return impl_->color;
}

void Gui::SetColor(ColorRGBA color) {
  impl_->color = color;
}

ColorRGBA Gui::ContentColor() const {
  return impl_->contentColor;
}

void Gui::SetContentColor(ColorRGBA color) {
  impl_->contentColor = color;
}

// The list changes when the next Repaint ends, so a kept reference then shows the new texts.
const std::vector<DrawnText>& Gui::LastRepaintTexts() const {
  return impl_->lastTexts;
}

}  // namespace platform
