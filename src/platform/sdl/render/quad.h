#pragma once

#include <vector>

#include "platform/texture.h"
#include "platform/types.h"

namespace platform::sdl {

// A rectangle of a picture (`uv`, 0..1 from its top-left corner) stretched over `dest`.
struct Quad {
  RectF dest;
  RectF uv;
};

// Cuts the quad to `clip` and cuts its uv by the same fractions; false when nothing is left.
bool ClipQuad(const RectF& clip, Quad* quad);

// Splits a quad whose uv leaves 0..1 into quads whose uv stay inside it: with Repeat each piece
// shows one repetition of the picture; with Clamp the parts outside repeat the edge texels.
// Past `maxPieces` the uv is clamped instead, so an absurd uv cannot flood the renderer.
std::vector<Quad> WrapPieces(const Quad& quad, WrapMode mode, int maxPieces);

// True when every number of the quad is finite and its dest has an area.
bool IsDrawable(const Quad& quad);

}  // namespace platform::sdl
