#pragma once

#include "platform/types.h"

namespace platform::sdl {

// How a transform that keeps rectangles upright moves a picture, in the terms of SDL's copy:
// mirror the picture, then turn it clockwise about the rectangle's centre.
struct Turn {
  int degrees = 0;  // 0, 90 or 270
  bool swapsAxes = false;
  bool flipH = false;
  bool flipV = false;

  friend bool operator==(const Turn&, const Turn&) = default;
};

// False for a transform that turns by anything but a multiple of 90 degrees (or holds NaN).
bool RightAngleTurn(const Affine& transform, Turn* turn);

}  // namespace platform::sdl
