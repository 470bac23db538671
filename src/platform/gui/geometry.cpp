/*
 * Does the arithmetic behind drawing and hit testing: affine transforms, rectangle operations, and
 * the split of a picture into destination and texture rectangles. A transform maps x to a*x + c*y
 * + tx and y to b*x + d*y + ty, and Compose applies its first argument first. The functions keep
 * no state. Those that can fail or draw nothing say so by returning false or a count of zero, and
 * callers have to check that before they use the output.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/gui/geometry_internal.h"

namespace platform::gui_detail {

// Inverts the 2x2 part by its determinant, then runs the negated translation through the result.
// On failure `inverse` is left untouched. A uniform scale of 0.0000001 has a determinant of about
// 1e-14 and is refused, since dividing by it would give huge, useless coordinates.
bool Invert(const Affine& m, Affine* inverse) {
  const float det = m.a * m.d - m.b * m.c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const float a = m.d / det;
  const float b = -m.b / det;
  const float c = -m.c / det;
  const float d = m.a / det;
  *inverse = {a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty)};
  return true;
}

// Moves the pivot to the origin, turns, and moves it back. By 90 degrees about (10, 10), the point
// (20, 10) becomes (10, 0), then (0, 10), and ends at (10, 20), below the pivot.
Affine RotationAbout(float degrees, Vec2 pivot) {
  const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(radians));
  const float sn = static_cast<float>(std::sin(radians));
  // y grows downwards, so a positive angle turns clockwise on the screen.
  const Affine turn{cs, sn, -sn, cs, 0.0f, 0.0f};
  return Affine::Compose(Affine::Compose(Affine::Translation(-pivot.x, -pivot.y), turn),
                         Affine::Translation(pivot.x, pivot.y));
}

// The translation cancels what the scale does to the pivot: with scale 2 and pivot 10 it is -10,
// so 10 stays at 10 while 15 goes to 20.
Affine ScaleAbout(Vec2 scale, Vec2 pivot) {
  return {scale.x, 0.0f, 0.0f, scale.y, pivot.x - scale.x * pivot.x, pivot.y - scale.y * pivot.y};
}

bool NearlyAxisAligned(const Affine& m) {
  // The tolerance grows with the scale, because rounding errors in b and c do too.
  const float size = std::fabs(m.a) + std::fabs(m.d);
  return std::fabs(m.b) <= 1e-6f * size && std::fabs(m.c) <= 1e-6f * size;
}

RectF BoundingBox(const Affine& m, const RectF& rect) {
  // All four corners are needed, as a rotation can make any of them the outermost one.
  const Vec2 corners[4] = {m.Apply({rect.x, rect.y}), m.Apply({rect.xMax(), rect.y}),
                           m.Apply({rect.x, rect.yMax()}), m.Apply({rect.xMax(), rect.yMax()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that lie apart would give a negative size, which is cut to zero: spans 0 to 10 and
  // 20 to 30 give x 20 and width 0.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

RectF Moved(const RectF& rect, Vec2 by) {
  return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

bool Overlaps(const RectF& a, const RectF& b) {
  // Shared edges count as overlap, and so does an empty rectangle lying within the other.
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

bool PlacePicture(const RectF& rect, int width, int height, ScaleMode mode, Piece* piece) {
  // Written as a negated comparison so that a NaN size is refused as well.
  if (width <= 0 || height <= 0 || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return false;
  const float pictureAspect = static_cast<float>(width) / static_cast<float>(height);
  const float rectAspect = rect.width / rect.height;
  piece->dest = rect;
  piece->uv = {0.0f, 0.0f, 1.0f, 1.0f};
  switch (mode) {
    case ScaleMode::StretchToFill:
      break;
    case ScaleMode::ScaleAndCrop:
      // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so the middle half of its
      // width is shown: uv.width 0.5 and uv.x 0.25.
      if (pictureAspect > rectAspect) {
        piece->uv.width = rectAspect / pictureAspect;
        piece->uv.x = (1.0f - piece->uv.width) * 0.5f;
      } else {
        piece->uv.height = pictureAspect / rectAspect;
        piece->uv.y = (1.0f - piece->uv.height) * 0.5f;
      }
      break;
    case ScaleMode::ScaleToFit:
      // The same 200x100 picture in a 100x100 rectangle is drawn 50 high, 25 below the top edge.
      if (pictureAspect > rectAspect) {
        piece->dest.height = rect.width / pictureAspect;
        piece->dest.y = rect.y + (rect.height - piece->dest.height) * 0.5f;
      } else {
        piece->dest.width = rect.height * pictureAspect;
        piece->dest.x = rect.x + (rect.width - piece->dest.width) * 0.5f;
      }
      break;
  }
  return true;
}

namespace {

// The factor that makes two borders of one axis fit `room`: 1 when they fit.
float FitFactor(float room, float first, float second) {
  // Borders of 20 and 40 in a room of 30 give 0.5, so they are drawn as 10 and 20.
  const float sum = first + second;
  if (!(sum > room) || !(sum > 0.0f)) return 1.0f;
  return std::max(room, 0.0f) / sum;
}

// Border sizes along one axis, shrunk together when they do not fit `room`.
void FitBorders(float room, float* first, float* second) {
  *first = std::max(*first, 0.0f);
  *second = std::max(*second, 0.0f);
  const float shrink = FitFactor(room, *first, *second);
  *first *= shrink;
  *second *= shrink;
}

}  // namespace

int NineSlice(const RectF& rect, int width, int height, const RectOffset& border,
              std::array<Piece, 9>* pieces, float drawScale) {
  if (width <= 0 || height <= 0 || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return 0;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Borders in picture pixels, then as drawn.
  float left = static_cast<float>(border.left), right = static_cast<float>(border.right);
  float top = static_cast<float>(border.top), bottom = static_cast<float>(border.bottom);
  // Fitting to the picture first keeps the texture coordinates below from crossing each other.
  FitBorders(w, &left, &right);
  FitBorders(h, &top, &bottom);
  // Borders that do not fit the rectangle shrink alike on both axes, so that the corners keep
  // their shape.
  const float scale =
      drawScale * std::min(FitFactor(rect.width, left * drawScale, right * drawScale),
                           FitFactor(rect.height, top * drawScale, bottom * drawScale));
  // With borders of 10 and 10, drawScale 2 and a rectangle 30 wide, the wanted 40 shrinks by 0.75:
  // each side is drawn 15 wide, and the middle column vanishes if rounding leaves nothing of it.
  const float drawLeft = left * scale, drawRight = right * scale;
  const float drawTop = top * scale, drawBottom = bottom * scale;

  const float xs[4] = {rect.x, rect.x + drawLeft, rect.xMax() - drawRight, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + drawTop, rect.yMax() - drawBottom, rect.yMax()};
  const float us[4] = {0.0f, left / w, 1.0f - right / w, 1.0f};
  const float vs[4] = {0.0f, top / h, 1.0f - bottom / h, 1.0f};
  int count = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Piece piece{{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                  {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}};
      // A border of zero gives an empty row or column, so fewer than nine pieces may be written;
      // they are packed from the front.
      if (piece.dest.width <= 0.0f || piece.dest.height <= 0.0f) continue;
      if (piece.uv.width <= 0.0f || piece.uv.height <= 0.0f) continue;
      (*pieces)[count++] = piece;
    }
  }
  return count;
}

}  // namespace platform::gui_detail
