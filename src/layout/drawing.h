#pragma once

#include "platform/texture.h"
#include "platform/types.h"

// Segments drawn as a 1x1 texture scaled and rotated into place; the colour is the tint.
class Drawing {
 public:
  Drawing() = default;

  // Created on first use; its look comes from the tint set around each draw.
  static inline platform::TexturePtr lineTex;

  // The rectangle forms draw its diagonal from the top-left to the bottom-right corner.
  static void DrawLine(RectF rect);
  static void DrawLine(RectF rect, ColorRGBA color);
  static void DrawLine(RectF rect, float width);
  static void DrawLine(RectF rect, ColorRGBA color, float width);
  static void DrawLine(Vec2 pointA, Vec2 pointB);
  static void DrawLine(Vec2 pointA, Vec2 pointB, ColorRGBA color);
  static void DrawLine(Vec2 pointA, Vec2 pointB, float width);
  static void DrawLine(Vec2 pointA, Vec2 pointB, ColorRGBA color, float width);
};
