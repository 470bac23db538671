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
// The splitter keeps its lists between calls, so that a frame drawn again allocates nothing.
class WrapSplitter {
 public:
  // Valid until the next call.
  const std::vector<Quad>& Pieces(const Quad& quad, WrapMode mode, int maxPieces);

  // One axis of a quad: dest from d0 to d1 shows texture coordinate u0 to u1.
  struct Span {
    float d0, d1, u0, u1;
  };

 private:
  void Split(const Span& s, WrapMode mode, std::vector<Span>* parts);

  std::vector<float> cuts_;
  std::vector<Span> across_;
  std::vector<Span> down_;
  std::vector<Quad> pieces_;
};

// The same, into a list of its own.
std::vector<Quad> WrapPieces(const Quad& quad, WrapMode mode, int maxPieces);

// True when every number of the quad is finite and its dest has an area.
bool IsDrawable(const Quad& quad);

}  // namespace platform::sdl
