#pragma once

#include <array>

#include "platform/gui/gui.h"
#include "platform/gui/style.h"
#include "platform/types.h"

namespace platform::gui_detail {

// The clip of drawing outside every group: far beyond any screen, so that a rotated band that
// leaves the screen rectangle before its rotation is not cut.
inline constexpr RectF kUnbounded{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};

bool Invert(const Affine& m, Affine* inverse);
Affine RotationAbout(float degrees, Vec2 pivot);
Affine ScaleAbout(Vec2 scale, Vec2 pivot);
// True when `m` keeps axis-aligned rectangles axis-aligned, within rounding.
bool NearlyAxisAligned(const Affine& m);
// The axis-aligned rectangle that holds `rect` mapped by `m`.
RectF BoundingBox(const Affine& m, const RectF& rect);
// Empty intersections have zero width or height.
RectF Intersect(const RectF& a, const RectF& b);
RectF Moved(const RectF& rect, Vec2 by);
bool Overlaps(const RectF& a, const RectF& b);

// A part of a picture and where it goes.
struct Piece {
  RectF dest;
  RectF uv;
};

// Where a picture of the given size goes in `rect` under a scale mode; false when nothing of
// it would show.
bool PlacePicture(const RectF& rect, int width, int height, ScaleMode mode, Piece* piece);

// The pieces of a nine-sliced background, empty ones left out; returns their number. The
// border is drawn `drawScale` times its size in picture pixels.
int NineSlice(const RectF& rect, int width, int height, const RectOffset& border,
              std::array<Piece, 9>* pieces, float drawScale = 1.0f);

}  // namespace platform::gui_detail
