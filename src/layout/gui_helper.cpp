#include "layout/gui_helper.h"

#include <cmath>
#include <cstdint>

#include "layout/rounding.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Colours closer than this (sum of squared channel differences) share the cached texture.
constexpr float kSameColor = 1e-10f;

// Clockwise degrees from the x axis to the segment. A vertical segment turns by +-90 as the
// infinite quotient would give; a segment without length has no direction and turns by 0,
// since the quotient 0 / 0 would turn the transform into NaN.
float DirectionAngle(Vec2 lineStart, Vec2 lineEnd) {
  const float dx = lineEnd.x - lineStart.x;
  const float dy = lineEnd.y - lineStart.y;
  if (dx == 0.0f) {
    if (dy == 0.0f) return 0.0f;
    return dy > 0.0f ? 90.0f : -90.0f;
  }
  float angle = std::atan(dy / dx) * kDegreesPerRadian;
  if (dx < 0.0f) angle += 180.0f;
  return angle;
}

int EffectiveThickness(int thickness) {
  return thickness < 2 ? 1 : thickness;
}

// The segment laid out rightwards from its start, the start at the band's vertical middle.
RectF Band(Vec2 lineStart, Vec2 lineEnd, int thickness) {
  const float length = (lineEnd - lineStart).Magnitude();
  return {lineStart.x, lineStart.y - static_cast<float>(layout::Half(thickness)), length,
          static_cast<float>(thickness)};
}

// Square tiles over the band, as seen from inside a group opened on it; the group cuts the
// last one at the band's end.
void DrawTiles(platform::Gui& gui, const platform::Texture& texture, const RectF& band,
               int thickness) {
  const int64_t w = layout::Round(band.width);
  const int64_t h = layout::Round(band.height);
  const float side = static_cast<float>(thickness);
  for (int64_t y = 0; y < h; y += thickness) {
    for (int64_t x = 0; x < w; x += thickness) {
      gui.DrawTexture({static_cast<float>(x), static_cast<float>(y), side, side}, texture);
    }
  }
}

bool SameColor(ColorRGBA p, ColorRGBA q) {
  const float dr = p.r - q.r;
  const float dg = p.g - q.g;
  const float db = p.b - q.b;
  const float da = p.a - q.a;
  return dr * dr + dg * dg + db * db + da * da < kSameColor;
}

platform::TexturePtr OneColorTexture(ColorRGBA color) {
  platform::TexturePtr texture = platform::renderer().CreateTexture(
      1, 1, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  if (!texture) return nullptr;
  texture->SetPixel(0, 0, color);
  texture->SetWrapMode(platform::WrapMode::Repeat);
  texture->Apply();
  return texture;
}

}  // namespace

void GuiHelper::DrawLine(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture,
                         int thickness) {
  platform::Gui& gui = platform::gui();
  const Affine saved = gui.Matrix();
  const int side = EffectiveThickness(thickness);
  const RectF band = Band(lineStart, lineEnd, side);
  gui.RotateAroundPivot(DirectionAngle(lineStart, lineEnd), lineStart);
  gui.BeginGroup(band);
  if (texture) DrawTiles(gui, *texture, band, side);
  gui.EndGroup();
  gui.SetMatrix(saved);
}

void GuiHelper::DrawLine(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture) {
  DrawLine(lineStart, lineEnd, texture, 1);
}

// The transform is put back from a copy rather than by the opposite rotation, so that many
// segments leave no rounding drift in it.
void GuiHelper::DrawLineStretched(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture,
                                  int thickness) {
  platform::Gui& gui = platform::gui();
  const Affine saved = gui.Matrix();
  gui.RotateAroundPivot(DirectionAngle(lineStart, lineEnd), lineStart);
  if (texture) {
    gui.DrawTexture(Band(lineStart, lineEnd, EffectiveThickness(thickness)), *texture);
  }
  gui.SetMatrix(saved);
}

void GuiHelper::DrawLine(Vec2 lineStart, Vec2 lineEnd, ColorRGBA color, int thickness) {
  if (!_coloredLineTexture || !SameColor(color, _coloredLineColor)) {
    _coloredLineColor = color;
    _coloredLineTexture = OneColorTexture(color);
  }
  DrawLineStretched(lineStart, lineEnd, _coloredLineTexture, thickness);
}

void GuiHelper::DrawLine(Vec2 lineStart, Vec2 lineEnd, ColorRGBA color) {
  DrawLine(lineStart, lineEnd, color, 1);
}
