/*
 * Spots a frame that repeats the one on the screen by comparing its recorded draws, in order, with
 * those last shown. MarkShown turns the recording into the next reference.
 */
#include "platform/sdl/render/draw_list.h"

#include <algorithm>

namespace platform::sdl {

bool DrawCommand::SameDrawing(const DrawCommand& other) const {
  return version == other.version && filter == other.filter && wrap == other.wrap &&
         quad.dest == other.quad.dest && quad.uv == other.quad.uv && transform == other.transform &&
         tint.r == other.tint.r && tint.g == other.tint.g && tint.b == other.tint.b &&
         tint.a == other.tint.a;
}

void DrawList::BeginFrame() {
  current_.clear();
  drawn_ = 0;
}

bool DrawList::SameAsShown() const {
  // Sizes must match first: std::equal reads as many commands from shown_ as current_ holds.
  if (!hasShown_ || current_.size() != shown_.size()) return false;
  return std::equal(current_.begin(), current_.end(), shown_.begin(),
                    [](const DrawCommand& a, const DrawCommand& b) { return a.SameDrawing(b); });
}

void DrawList::MarkShown() {
  // Swapped, not copied: both keep their storage.
  current_.swap(shown_);
  // Drops the older frame's commands that the swap brought in.
  current_.clear();
  drawn_ = 0;
  hasShown_ = true;
}

}  // namespace platform::sdl
