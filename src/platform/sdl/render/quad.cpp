/*
 * Does the arithmetic that fits textured rectangles to a clip area and to texture coordinates
 * within 0..1. WrapSplitter::Pieces treats the two axes apart: Split cuts each into spans, and
 * FromSpans joins every pair of them into a quad. The splitter's lists are cleared and refilled on
 * each call, so one splitter serves one caller at a time.
 */
#include "platform/sdl/render/quad.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

using Span = WrapSplitter::Span;

float DestAt(const Span& s, float u) {
  // Divides by the span's uv length, so Split handles u0 == u1 before it gets here.
  return s.d0 + (u - s.u0) / (s.u1 - s.u0) * (s.d1 - s.d0);
}

Quad FromSpans(const Span& x, const Span& y) {
  const float left = std::min(x.d0, x.d1);
  // A dest running from 10 to 0 with uv 0 to 1 becomes left 0, width 10, uv from 1 with width -1:
  // mirroring moves into the sign of the uv.
  const float top = std::min(y.d0, y.d1);
  // Keep the uv direction that matches the dest direction.
  const float ux = x.d0 <= x.d1 ? x.u0 : x.u1;
  const float uxEnd = x.d0 <= x.d1 ? x.u1 : x.u0;
  const float uy = y.d0 <= y.d1 ? y.u0 : y.u1;
  const float uyEnd = y.d0 <= y.d1 ? y.u1 : y.u0;
  return {{left, top, std::abs(x.d1 - x.d0), std::abs(y.d1 - y.d0)},
          {ux, uy, uxEnd - ux, uyEnd - uy}};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

Quad Clamped(const Quad& quad) {
  Quad q = quad;
  const float u0 = Clamp01(quad.uv.x);
  const float v0 = Clamp01(quad.uv.y);
  q.uv = {u0, v0, Clamp01(quad.uv.x + quad.uv.width) - u0,
          Clamp01(quad.uv.y + quad.uv.height) - v0};
  return q;
}

bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

}  // namespace

bool IsDrawable(const Quad& quad) {
  return Finite(quad.dest) && Finite(quad.uv) && quad.dest.width > 0.0f && quad.dest.height > 0.0f;
}

bool ClipQuad(const RectF& clip, Quad* quad) {
  if (!IsDrawable(*quad) || !Finite(clip)) return false;
  const RectF& d = quad->dest;
  const float left = std::max(d.x, clip.x);
  const float top = std::max(d.y, clip.y);
  const float right = std::min(d.xMax(), clip.xMax());
  const float bottom = std::min(d.yMax(), clip.yMax());
  if (right <= left || bottom <= top) return false;
  const RectF& uv = quad->uv;
  // With dest 0..100 and clip 25..75 the fractions are 0.25 and 0.75, so uv 0..1 becomes x 0.25,
  // width 0.5. IsDrawable has ruled out a zero divisor.
  const float fx0 = (left - d.x) / d.width;
  const float fx1 = (right - d.x) / d.width;
  const float fy0 = (top - d.y) / d.height;
  const float fy1 = (bottom - d.y) / d.height;
  quad->uv = {uv.x + fx0 * uv.width, uv.y + fy0 * uv.height, (fx1 - fx0) * uv.width,
              (fy1 - fy0) * uv.height};
  quad->dest = {left, top, right - left, bottom - top};
  return true;
}

// Cuts a span at every integer texture coordinate it crosses and folds each part into 0..1.
void WrapSplitter::Split(const Span& s, WrapMode mode, std::vector<Span>* parts) {
  parts->clear();
  const float lo = std::min(s.u0, s.u1);
  const float hi = std::max(s.u0, s.u1);
  if (lo >= 0.0f && hi <= 1.0f) {
    parts->push_back(s);
    return;
  }
  if (s.u0 == s.u1) {
    const float u =
        std::clamp(mode == WrapMode::Repeat ? s.u0 - std::floor(s.u0) : s.u0, 0.0f, 1.0f);
    parts->push_back({s.d0, s.d1, u, u});
    return;
  }
  cuts_.clear();
  cuts_.push_back(lo);
  // Starts above lo, so a whole lo is not cut twice: -0.5..1.5 is cut at -0.5, 0, 1 and 1.5.
  for (float k = std::floor(lo) + 1.0f; k < hi; k += 1.0f) cuts_.push_back(k);
  cuts_.push_back(hi);
  for (std::size_t i = 0; i + 1 < cuts_.size(); ++i) {
    const float a = cuts_[i];
    const float b = cuts_[i + 1];
    float fa, fb;
    if (mode == WrapMode::Repeat) {
      // Both ends use the floor of a; b's own floor would turn an end of 1 into 0 and reverse the
      // part.
      const float base = std::floor(a);
      fa = a - base;
      fb = b - base;  // b <= base + 1, so fb stays within 0..1
    } else {
      // Parts outside collapse to one coordinate: -0.5..0 becomes 0..0, the edge stretched over
      // that part.
      fa = std::clamp(a, 0.0f, 1.0f);
      fb = std::clamp(b, 0.0f, 1.0f);
    }
    Span part{DestAt(s, a), DestAt(s, b), fa, fb};
    // The cuts rise, so a falling span has its ends swapped back to keep its own direction.
    if (s.u0 > s.u1) part = {DestAt(s, b), DestAt(s, a), fb, fa};
    parts->push_back(part);
  }
}

const std::vector<Quad>& WrapSplitter::Pieces(const Quad& quad, WrapMode mode, int maxPieces) {
  pieces_.clear();
  const Span x{quad.dest.x, quad.dest.xMax(), quad.uv.x, quad.uv.xMax()};
  const Span y{quad.dest.y, quad.dest.yMax(), quad.uv.y, quad.uv.yMax()};
  // Count before splitting: a uv of a million repetitions must not allocate them.
  const double across = std::ceil(std::abs(double{quad.uv.width})) + 1.0;
  const double down = std::ceil(std::abs(double{quad.uv.height})) + 1.0;
  if (across * down > maxPieces) {
    pieces_.push_back(Clamped(quad));
    return pieces_;
  }
  Split(x, mode, &across_);
  Split(y, mode, &down_);
  for (const Span& px : across_) {
    for (const Span& py : down_) {
      Quad piece = FromSpans(px, py);
      if (piece.dest.width > 0.0f && piece.dest.height > 0.0f) pieces_.push_back(piece);
    }
  }
  return pieces_;
}

std::vector<Quad> WrapPieces(const Quad& quad, WrapMode mode, int maxPieces) {
  WrapSplitter splitter;
  // The returned list is a copy, since the splitter that owns the original ends here.
  return splitter.Pieces(quad, mode, maxPieces);
}

}  // namespace platform::sdl
