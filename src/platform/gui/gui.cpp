/*
 * Runs the life of an event and keeps the coordinate state that the controls rely on. BeginEvent
 * resets groups, transform, colours and ids, the calls of the interface follow, and EndEvent
 * settles the press, the layout and the recorded texts. A local position has the innermost group's
 * origin added and then passes through the matrix to the screen; the pointer takes the opposite
 * way. Press and focus outlive an event, while the transform and the groups do not.
 */
#include "platform/gui/gui.h"

#include <algorithm>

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
  // The stored clip is in the coordinates of the matrix that was current at opening, so it can be
  // used as it is only while that matrix is unchanged.
  if (frame.matrix == matrix) return frame.clip;
  // The group opened under another transform: carry its clip over when it stays a rectangle;
  // otherwise only the screen's edges cut.
  Affine inverse;
  if (!gui_detail::Invert(matrix, &inverse)) return gui_detail::kUnbounded;
  // Goes from the group's coordinates to the screen and from there back into the current ones.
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
  // Undoes LocalTransform in reverse order: the matrix first, then the group origin.
  return inverse.Apply(screenPointer) - Origin();
}

bool Gui::Impl::PointerInside(const RectF& rect) const {
  const Vec2 pointer = LocalPointer();
  // Testing the clip as well keeps a control from reacting where its group cuts it off.
  return rect.Contains(pointer) && LocalClip().Contains(pointer);
}

RectF Gui::Impl::ScreenRect(const RectF& rect) const {
  return BoundingBox(LocalTransform(), rect);
}

gui_detail::LayoutPlace Gui::Impl::Place() const {
  // Outside every group, layout blocks get the whole screen as their room.
  if (groups.empty()) {
    return {
        {},
        {static_cast<float>(renderer.ScreenWidth()), static_cast<float>(renderer.ScreenHeight())}};
  }
  return {groups.back().origin, groups.back().size};
}

// Scrolling moves the origin but not the clip. With an origin of 100, rect.x 10 and scroll 30, the
// content starts at 80 while the clip starts at 110. Intersecting with the outer clip means a
// nested group cannot show more than its parent.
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
  // An event that was never ended is closed first, so its release, layout and texts are still
  // settled.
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
  // Counting restarts so that the same sequence of calls gets the same ids in each event.
  g.nextId = 0;
  if (type == GuiEventType::MouseDown) {
    // A new press replaces one whose release never came.
    g.hotId = 0;
    g.pressTaken = false;
  }
  if (type == GuiEventType::Repaint) g.textCount = 0;
  g.layout.BeginEvent(type == GuiEventType::Layout);
}

void Gui::EndEvent() {
  Impl& g = *impl_;
  if (!g.inEvent) return;
  g.inEvent = false;
  // Cleared only after the controls have run, because Click needs hotId during the release.
  if (g.type == GuiEventType::MouseUp) g.hotId = 0;
  // Reported once in the lifetime of this object, not in every event.
  if (!g.groups.empty() && !g.reportedOpenGroups) {
    g.reportedOpenGroups = true;
    gui_detail::LogLine("gui: " + std::to_string(g.groups.size()) +
                        " group(s) left open at the end of an event; closing them");
  }
  g.groups.clear();
  g.layout.EndEvent(g.type == GuiEventType::Repaint);
  if (g.type == GuiEventType::Repaint) {
    // Drops entries left from a longer repaint; until the swap, LastRepaintTexts still gives the
    // previous one.
    g.texts.resize(g.textCount);
    g.lastTexts.swap(g.texts);
  }
}

GuiEventType Gui::EventType() const {
  return impl_->type;
}

Vec2 Gui::MousePosition() const {
  return impl_->LocalPointer();
}

std::string_view Gui::EventKey() const {
  return impl_->key;
}

// The skin is not owned, so it has to outlive its use here; null goes back to the built-in one.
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

void Gui::SetMatrix(const Affine& matrix) {
  impl_->matrix = matrix;
}

void Gui::RotateAroundPivot(float degrees, Vec2 pivot) {
  // The matrix works on coordinates that already include the group origin, so a pivot given
  // relative to the group is moved there first.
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

// The contents change when the next repaint ends, so a caller that needs them longer has to copy
// them.
const std::vector<DrawnText>& Gui::LastRepaintTexts() const {
  return impl_->lastTexts;
}

}  // namespace platform
