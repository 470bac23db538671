#pragma once

#include <array>
#include <cstddef>

namespace platform::sdl {

// A screen area in whole pixels: columns x0 to x1 and rows y0 to y1, the far edges excluded.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool Contains(const PixelBox& inner) const {
    return inner.x0 >= x0 && inner.y0 >= y0 && inner.x1 <= x1 && inner.y1 <= y1;
  }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The draws of one batch that overwrite every pixel of their box whatever lies beneath, each
// known by its place in the batch. What a draw puts under a later one's box never shows, so
// it need not be drawn; a draw whose pixels do not depend on their neighbours (a clear, a
// copy of whole pixels) can leave those parts out and draw the rest.
class Occluders {
 public:
  // The largest boxes are kept: a screen holds one or two that matter (a background, a board).
  static constexpr std::size_t kMaxBoxes = 8;
  // Beyond this many parts a draw is drawn whole: cutting it finer saves little.
  static constexpr std::size_t kMaxParts = 16;
  using Parts = std::array<PixelBox, kMaxParts>;

  void Clear() { count_ = 0; }
  bool Any() const { return count_ > 0; }
  void Add(std::size_t place, const PixelBox& box);
  // True when a draw at `place` within `box` lies wholly under one box drawn after it.
  bool Hides(std::size_t place, const PixelBox& box) const;
  // The parts of `box` that no box drawn after `place` covers, into `parts`; their count, or
  // -1 when they would not fit.
  int Uncovered(std::size_t place, const PixelBox& box, Parts& parts) const;

 private:
  struct Entry {
    std::size_t place = 0;
    PixelBox box;
  };
  std::array<Entry, kMaxBoxes> entries_{};
  std::size_t count_ = 0;
};

}  // namespace platform::sdl
