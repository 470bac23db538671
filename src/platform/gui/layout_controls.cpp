/*
 * Passes automatic-layout calls on to the layout engine and draws the text controls in the
 * rectangles it answers. In the layout event no slot is valid, so a text control only records its
 * size; later events must make the same calls in the same order to get their rectangles. Each
 * Begin call needs its End call, because the open blocks nest.
 */
#include <algorithm>
#include <cmath>

#include "platform/gui/gui.h"
#include "platform/gui/gui_internal.h"

namespace platform {

using gui_detail::LayoutKind;
using gui_detail::LayoutSlot;

namespace {

float Finite(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

void Gui::BeginVertical(const LayoutOptions& options) {
  impl_->layout.BeginBlock(LayoutKind::Vertical, options, impl_->Place());
}

void Gui::EndVertical() {
  impl_->layout.EndBlock();
}

void Gui::BeginHorizontal(const LayoutOptions& options) {
  impl_->layout.BeginBlock(LayoutKind::Horizontal, options, impl_->Place());
}

void Gui::EndHorizontal() {
  impl_->layout.EndBlock();
}

void Gui::FlexibleSpace() {
  impl_->layout.Flexible(impl_->Place());
}

void Gui::Space(float pixels) {
  impl_->layout.Space(pixels, impl_->Place());
}

void Gui::LayoutLabel(std::string_view text, const Style& style, const LayoutOptions& options) {
  const LayoutSlot slot = impl_->layout.Text(text, impl_->Sizing(style), options, impl_->Place());
  if (slot.valid) Label(slot.rect, text, style);
}

bool Gui::LayoutButton(std::string_view text, const Style& style, const LayoutOptions& options) {
  const LayoutSlot slot = impl_->layout.Text(text, impl_->Sizing(style), options, impl_->Place());
  if (slot.valid) return Button(slot.rect, text, style);
  impl_->NextId();  // keeps the ids of later controls the same in every event
  return false;
}

// No scroll bars are drawn: the game scrolls by touch, so the two flags change nothing.
Vec2 Gui::BeginScrollView(Vec2 scrollPosition, bool /*alwaysShowHorizontal*/,
                          bool /*alwaysShowVertical*/, const LayoutOptions& options) {
  Impl& g = *impl_;
  const LayoutSlot slot = g.layout.BeginBlock(LayoutKind::ScrollView, options, g.Place());
  // A NaN would survive std::max, since comparing with it is false, and would go back to the
  // caller as the scroll position.
  Vec2 scroll{std::max(Finite(scrollPosition.x), 0.0f), std::max(Finite(scrollPosition.y), 0.0f)};
  if (slot.valid) {
    // Content 500 wide in a 300 wide view scrolls to 200 at most; content narrower than the view
    // stays at 0.
    scroll.x = std::min(scroll.x, std::max(slot.content.x - slot.rect.width, 0.0f));
    scroll.y = std::min(scroll.y, std::max(slot.content.y - slot.rect.height, 0.0f));
  }
  // Pushed even without a valid slot, because EndScrollView pops a frame in every event.
  g.PushFrame(slot.rect, scroll);
  return scroll;
}

void Gui::EndScrollView() {
  impl_->PopFrame();
  impl_->layout.EndBlock();
}

}  // namespace platform
