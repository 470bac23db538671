#pragma once

#include <SDL.h>

#include "platform/sdl/render/occluders.h"
#include "platform/sdl/render/quad.h"
#include "platform/sdl/render/turn.h"
#include "platform/types.h"

namespace platform::sdl {

SDL_Color ToSdlColor(ColorRGBA c);

// True when the uv stays inside the picture, 0..1 on both axes.
bool InsideUnit(const RectF& uv);

// A rectangle given with a negative extent shows its picture mirrored.
Quad Normalised(const RectF& dest, const RectF& uv);

// The texels under `uv`, to the nearest whole texel and at least one.
SDL_Rect TexelRect(const RectF& uv, int width, int height);

float SnapToPixel(float v);

float Unit(float v);

// The pixels within the given edges, cut to a screen of `width` x `height` (and a pixel more
// on each side, so that nothing far off the screen overflows an int). False when not finite.
bool BoxWithin(float left, float top, float right, float bottom, int width, int height,
               PixelBox* box);

// Where a copy between whole pixels lands, for a transform that turns by a multiple of 90
// degrees; false for any other.
bool SnappedTarget(const Quad& quad, const Affine& transform, Turn* turn, float* left, float* top,
                   float* right, float* bottom);

}  // namespace platform::sdl
