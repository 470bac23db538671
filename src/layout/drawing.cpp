#include "layout/drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/gui.h"
#include "platform/services.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Below this length a segment has no direction.
constexpr float kNoLength = 1e-15f;

// Degrees from the x axis to pointB - pointA, 0 to 180, negative when the segment rises on
// the screen (y grows downwards, so positive turns clockwise).
float SignedAngle(Vec2 pointA, Vec2 pointB) {
  const Vec2 v = pointB - pointA;
  const float length = v.Magnitude();
  if (!(length >= kNoLength)) return 0.0f;
  const float angle = std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * kDegreesPerRadian;
  return pointA.y > pointB.y ? -angle : angle;
}

// White and opaque, so that the tint is the colour drawn.
platform::TexturePtr WhitePixel() {
  platform::TexturePtr texture = platform::renderer().CreateTexture(
      1, 1, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  if (!texture) return nullptr;
  texture->SetPixel(0, 0, ColorRGBA{1.0f, 1.0f, 1.0f, 1.0f});
  texture->Apply();
  return texture;
}

}  // namespace

void Drawing::DrawLine(RectF rect) {
  DrawLine(rect, platform::gui().ContentColor(), 1.0f);
}

void Drawing::DrawLine(RectF rect, ColorRGBA color) {
  DrawLine(rect, color, 1.0f);
}

void Drawing::DrawLine(RectF rect, float width) {
  DrawLine(rect, platform::gui().ContentColor(), width);
}

void Drawing::DrawLine(RectF rect, ColorRGBA color, float width) {
  DrawLine(Vec2{rect.x, rect.y}, Vec2{rect.xMax(), rect.yMax()}, color, width);
}

void Drawing::DrawLine(Vec2 pointA, Vec2 pointB) {
  DrawLine(pointA, pointB, platform::gui().ContentColor(), 1.0f);
}

void Drawing::DrawLine(Vec2 pointA, Vec2 pointB, ColorRGBA color) {
  DrawLine(pointA, pointB, color, 1.0f);
}

void Drawing::DrawLine(Vec2 pointA, Vec2 pointB, float width) {
  DrawLine(pointA, pointB, platform::gui().ContentColor(), width);
}

// A unit square at pointA, stretched to the segment's length and the width, then turned.
void Drawing::DrawLine(Vec2 pointA, Vec2 pointB, ColorRGBA color, float width) {
  platform::Gui& gui = platform::gui();
  const Affine savedMatrix = gui.Matrix();
  if (!lineTex) lineTex = WhitePixel();
  const ColorRGBA savedColor = gui.Color();
  gui.SetColor(color);
  const float angle = SignedAngle(pointA, pointB);
  gui.ScaleAroundPivot({(pointB - pointA).Magnitude(), width}, {pointA.x, pointA.y + 0.5f});
  gui.RotateAroundPivot(angle, pointA);
  if (lineTex) gui.DrawTexture({pointA.x, pointA.y, 1.0f, 1.0f}, *lineTex);
  gui.SetMatrix(savedMatrix);
  gui.SetColor(savedColor);
}
