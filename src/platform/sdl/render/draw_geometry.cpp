/*
 * Turns floating-point drawing input into forms that whole-pixel copies can use: colours in SDL's
 * type, rectangles with positive extents, whole texels and whole pixels. The functions keep no
 * state and report through return values and out pointers. SnappedTarget works on a Quad such as
 * Normalised returns, and its four edges have the form that BoxWithin takes.
 */
#include "platform/sdl/render/draw_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/render/sdl_texture.h"

namespace platform::sdl {

SDL_Color ToSdlColor(ColorRGBA c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The ends are put in order first, so a mirrored uv is judged by the span it covers; ends at
// exactly 0 or 1 count as inside.
bool InsideUnit(const RectF& uv) {
  const float u0 = std::min(uv.x, uv.xMax());
  const float u1 = std::max(uv.x, uv.xMax());
  const float v0 = std::min(uv.y, uv.yMax());
  const float v1 = std::max(uv.y, uv.yMax());
  return u0 >= 0.0f && v0 >= 0.0f && u1 <= 1.0f && v1 <= 1.0f;
}

Quad Normalised(const RectF& dest, const RectF& uv) {
  Quad q{dest, uv};
  // The origin moves to the other edge and the uv flips with it, so the same area shows the same
  // mirrored picture: x 100, width -40 with uv 0 to 1 becomes x 60, width 40 with uv 1 to 0.
  if (q.dest.width < 0.0f) {
    q.dest.x += q.dest.width;
    q.dest.width = -q.dest.width;
    q.uv.x += q.uv.width;
    q.uv.width = -q.uv.width;
  }
  if (q.dest.height < 0.0f) {
    q.dest.y += q.dest.height;
    q.dest.height = -q.dest.height;
    q.uv.y += q.uv.height;
    q.uv.height = -q.uv.height;
  }
  return q;
}

SDL_Rect TexelRect(const RectF& uv, int width, int height) {
  auto span = [](float a, float b, int size, int* from, int* length) {
    const float lo = std::min(a, b) * static_cast<float>(size);
    const float hi = std::max(a, b) * static_cast<float>(size);
    // Stopping at size - 1 leaves room for one texel and keeps the bounds of the next clamp in
    // order. With size 10, uv 0.26 to 0.54 gives texels 3 and 4, while 0.51 to 0.53 rounds to 5
    // twice and is widened to texel 5.
    const int first = std::clamp(static_cast<int>(std::lround(lo)), 0, std::max(size - 1, 0));
    const int last = std::clamp(static_cast<int>(std::lround(hi)), first + 1, std::max(size, 1));
    *from = first;
    *length = last - first;
  };
  SDL_Rect rect{};
  span(uv.x, uv.xMax(), width, &rect.x, &rect.w);
  span(uv.y, uv.yMax(), height, &rect.y, &rect.h);
  return rect;
}

// Halves go up on both sides of zero (2.5 to 3, -2.5 to -2), where std::round would take -2.5 to
// -3.
float SnapToPixel(float v) {
  return std::floor(v + 0.5f);
}

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

bool BoxWithin(float left, float top, float right, float bottom, int width, int height,
               PixelBox* box) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    return false;
  }
  // Clamped before the cast, since converting a float beyond int's range is undefined. On a width
  // of 1920, edges -5000 and 9000 become -1 and 1921; a box wholly off one side collapses to an
  // empty one.
  const auto cut = [](float v, int size) {
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(size) + 1.0f));
  };
  *box = {cut(left, width), cut(top, height), cut(right, width), cut(bottom, height)};
  return true;
}

// Where a copy between whole pixels lands, for a transform that turns by a multiple of 90
// degrees; false for any other.
bool SnappedTarget(const Quad& quad, const Affine& transform, Turn* turn, float* left, float* top,
                   float* right, float* bottom) {
  if (!RightAngleTurn(transform, turn)) return false;
  // Two opposite corners are enough, as a right-angle turn keeps the edges parallel to the axes.
  // The turn may swap them, hence the min and max: corners landing at (0, 0) and (-4, 10) give
  // left -4, right 0.
  const Vec2 p0 = transform.Apply({quad.dest.x, quad.dest.y});
  const Vec2 p1 = transform.Apply({quad.dest.xMax(), quad.dest.yMax()});
  *left = SnapToPixel(std::min(p0.x, p1.x));
  *right = SnapToPixel(std::max(p0.x, p1.x));
  *top = SnapToPixel(std::min(p0.y, p1.y));
  *bottom = SnapToPixel(std::max(p0.y, p1.y));
  return true;
}

}  // namespace platform::sdl
