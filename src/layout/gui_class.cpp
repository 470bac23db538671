#include "layout/gui_class.h"

#include <cstdint>

#include "layout/rounding.h"
#include "platform/services.h"

bool GUIClass::active = false;

namespace {

using layout::ClampPixel;
using layout::Half;
using layout::Round;

float AsFloat(int value) {
  return static_cast<float>(value);
}

// Alignment of one axis: 0 names the near edge, 1 the centre, 2 the far edge. An unknown
// value from the assets falls back to the near edge.
float AlignmentOffset(int32_t alignment, int32_t size) {
  if (alignment == 1) return AsFloat(Half(size));
  if (alignment == 2) return AsFloat(size);
  return 0.0f;
}

// The computed edge of one axis; both axes use the same rule with their own fields.
int32_t AxisEdge(GUIClass::ModeType mode, bool inverted, float distance, int parentSize,
                 int32_t size, int32_t alignment) {
  const float parent = AsFloat(parentSize);
  float anchor = distance;
  if (mode == GUIClass::ModeType::PERCENT) anchor = (distance * parent) / 100.0f;
  if (inverted) anchor = parent - anchor;
  return Round(anchor - AlignmentOffset(alignment, size));
}

int32_t PercentOf(float percent, int parentSize) {
  return Round((percent * AsFloat(parentSize)) / 100.0f);
}

}  // namespace

void GUIClass::Rectangle::CalculateSize(int parentWidth, int parentHeight) {
  if (sizeMode == ModeType::PERCENT) {
    realWidth = PercentOf(width, parentWidth);
    realHeight = PercentOf(height, parentHeight);
  } else {
    realWidth = Round(width);
    realHeight = Round(height);
  }
  Constraints();
}

void GUIClass::Rectangle::CalculatePosition(int parentWidth, int parentHeight) {
  realLeft = AxisEdge(positionMode, invertedX, left, parentWidth, realWidth,
                      static_cast<int32_t>(horizontalAlignment));
  realTop = AxisEdge(positionMode, invertedY, top, parentHeight, realHeight,
                     static_cast<int32_t>(verticalAlignment));
}

void GUIClass::Rectangle::Calculate(int parentWidth, int parentHeight) {
  CalculateSize(parentWidth, parentHeight);
  CalculatePosition(parentWidth, parentHeight);
}

void GUIClass::Rectangle::Constraints() {
  if (minWidth > AsFloat(realWidth)) realWidth = Round(minWidth);
  if (minHeight > AsFloat(realHeight)) realHeight = Round(minHeight);
}

void GUIClass::Rectangle::SetRatioByHeight(float ratio) {
  realWidth = Round(AsFloat(realHeight) * ratio);
}

void GUIClass::Rectangle::Centralize(int parentWidth, int parentHeight) {
  // Widened: a parent near the int limit minus a negative size must not overflow.
  realLeft = ClampPixel((int64_t{parentWidth} - realWidth) / 2);
  realTop = ClampPixel((int64_t{parentHeight} - realHeight) / 2);
}

void GUIClass::Rectangle::SetCenter(Vec2 newCenter) {
  realLeft = Round(newCenter.x - AsFloat(Half(realWidth)));
  realTop = Round(newCenter.y - AsFloat(Half(realHeight)));
}

void GUIClass::Rectangle::Set(RectF rect) {
  realLeft = Round(rect.x);
  realTop = Round(rect.y);
  realWidth = Round(rect.width);
  realHeight = Round(rect.height);
  Constraints();
}

RectF GUIClass::Rectangle::Get() const {
  return {AsFloat(realLeft), AsFloat(realTop), AsFloat(realWidth), AsFloat(realHeight)};
}

// The sums are widened because the computed fields are public and may hold any int.
int GUIClass::Rectangle::Right() const {
  return ClampPixel(int64_t{realLeft} + realWidth);
}

int GUIClass::Rectangle::Bottom() const {
  return ClampPixel(int64_t{realTop} + realHeight);
}

Vec2 GUIClass::Rectangle::Center() const {
  return {CenterX(), CenterY()};
}

float GUIClass::Rectangle::CenterX() const {
  return AsFloat(ClampPixel(int64_t{realLeft} + Half(realWidth)));
}

float GUIClass::Rectangle::CenterY() const {
  return AsFloat(ClampPixel(int64_t{realTop} + Half(realHeight)));
}

float GUIClass::Rectangle::GetYPerc(float perc) const {
  // 0 percent gives an infinite quotient and so the top edge.
  return AsFloat(realHeight) / (100.0f / perc) + AsFloat(realTop);
}

bool GUIClass::Rectangle::MouseOver() {
  if (!Get().Contains(platform::gui().MousePosition())) {
    mouseOverAux = false;
    return false;
  }
  if (mouseOverAux) return false;
  mouseOverAux = true;
  return true;
}
