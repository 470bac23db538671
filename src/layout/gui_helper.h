#pragma once

#include "platform/texture.h"
#include "platform/types.h"

// Segments at any angle, drawn under a rotated GUI transform; the transform is left as found.
class GuiHelper {
 public:
  GuiHelper() = delete;

  // A row of square tiles of `texture`, `thickness` pixels each, from start to end.
  static void DrawLine(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture,
                       int thickness);
  static void DrawLine(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture);
  // One texture stretched along the segment.
  static void DrawLineStretched(Vec2 lineStart, Vec2 lineEnd, const platform::TexturePtr& texture,
                                int thickness);
  static void DrawLine(Vec2 lineStart, Vec2 lineEnd, ColorRGBA color, int thickness);
  static void DrawLine(Vec2 lineStart, Vec2 lineEnd, ColorRGBA color);

 private:
  // One-colour texture of the coloured overloads, kept while the colour stays the same.
  static inline platform::TexturePtr _coloredLineTexture;
  static inline ColorRGBA _coloredLineColor;

  friend struct GuiHelperTestPeer;
};
