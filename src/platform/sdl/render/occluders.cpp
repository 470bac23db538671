/*
 * Keeps a bounded set of covering boxes and works out what they leave visible of a box drawn
 * earlier, a greater place meaning a later draw. Dropping a cover when the set is full only makes
 * more count as visible, never less.
 */
#include "platform/sdl/render/occluders.h"

#include <algorithm>

namespace platform::sdl {

namespace {

// Far edges are exclusive, so boxes that merely touch do not overlap.
bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// `a` less `b`, as up to four boxes: the rows above and below `b`, then the columns beside it.
int Subtract(const PixelBox& a, const PixelBox& b, PixelBox (&out)[4]) {
  if (!Overlap(a, b)) {
    out[0] = a;
    return 1;
  }
  int n = 0;
  // The side pieces span only the shared rows, so no pieces overlap: (0,0)-(10,10) less
  // (2,3)-(5,6) leaves areas 30, 40, 6 and 15, or 91 in all.
  const int top = std::max(a.y0, b.y0);
  const int bottom = std::min(a.y1, b.y1);
  if (a.y0 < b.y0) out[n++] = {a.x0, a.y0, a.x1, b.y0};
  if (b.y1 < a.y1) out[n++] = {a.x0, b.y1, a.x1, a.y1};
  if (a.x0 < b.x0) out[n++] = {a.x0, top, b.x0, bottom};
  if (b.x1 < a.x1) out[n++] = {b.x1, top, a.x1, bottom};
  return n;
}

}  // namespace

void Occluders::Add(std::size_t place, const PixelBox& box) {
  if (box.Empty()) return;
  if (count_ < kMaxBoxes) {
    entries_[count_++] = {place, box};
    return;
  }
  // When full, the smallest box gives way, but only to a larger one.
  Entry* smallest = &entries_[0];
  for (std::size_t i = 1; i < count_; ++i) {
    if (entries_[i].box.Area() < smallest->box.Area()) smallest = &entries_[i];
  }
  if (smallest->box.Area() < box.Area()) *smallest = {place, box};
}

bool Occluders::Hides(std::size_t place, const PixelBox& box) const {
  for (std::size_t i = 0; i < count_; ++i) {
    // One cover must contain the whole box; two that hide it jointly are noticed only by
    // Uncovered.
    if (entries_[i].place > place && entries_[i].box.Contains(box)) return true;
  }
  return false;
}

int Occluders::Uncovered(std::size_t place, const PixelBox& box, Parts& parts) const {
  std::size_t count = 0;
  if (!box.Empty()) parts[count++] = box;
  for (std::size_t i = 0; i < count_ && count > 0; ++i) {
    const Entry& cover = entries_[i];
    if (cover.place <= place) continue;
    Parts next;
    std::size_t kept = 0;
    for (std::size_t p = 0; p < count; ++p) {
      PixelBox pieces[4];
      const int n = Subtract(parts[p], cover.box, pieces);
      for (int k = 0; k < n; ++k) {
        // More pieces than fit: -1 means no answer, and `parts` must not be taken as the visible
        // area.
        if (kept == kMaxParts) return -1;
        next[kept++] = pieces[k];
      }
    }
    parts = next;
    count = kept;
  }
  return static_cast<int>(count);
}

}  // namespace platform::sdl
