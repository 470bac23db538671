#pragma once

#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/texture.h"
#include "platform/types.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Everything the GUI needs from a backend to put pixels on the screen. All drawing goes into
// the screen target, whose size is fixed for the run.
//
// Rectangles are given in the local coordinates of `transform`; `clip` is an axis-aligned
// rectangle in the same local coordinates (drawing outside it is cut away before the transform
// applies, so a rotated group clips along its own edges).
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  virtual TexturePtr CreateTexture(int width, int height, PixelFormat format,
                                   FilterMode filter) = 0;
  // Returns null and fills `error` when the file cannot be read as a picture.
  virtual TexturePtr LoadTexture(const std::string& path, std::string* error) = 0;
  virtual FontPtr LoadFont(const std::string& path, int pixelSize, std::string* error) = 0;

  // Draws the part `uv` of `texture` (0..1 from its top-left corner) over `dest`.
  virtual void DrawTexture(const Texture& texture, const RectF& dest, const RectF& uv,
                           const Affine& transform, ColorRGBA tint, const RectF& clip) = 0;
  // Draws `text` (UTF-8, '\n' breaks lines) inside `rect` with the given anchor; with
  // `wordWrap` lines break at spaces to fit `rect.width`.
  virtual void DrawText(const Font& font, std::string_view text, const RectF& rect,
                        TextAnchor anchor, bool wordWrap, ColorRGBA color, const Affine& transform,
                        const RectF& clip) = 0;
  // Size of `text` as DrawText would lay it out; wrapWidth <= 0 means no wrapping.
  virtual Vec2 MeasureText(const Font& font, std::string_view text, float wrapWidth) = 0;

  // Gets the part `uv` of `texture` ready to be drawn over `dest` (screen pixels, upright)
  // before it first is: its file read and, where the renderer keeps stretched copies, its
  // stretch made, away from the frames that draw. A hint that changes no pixel: a draw that
  // comes first does the work itself.
  virtual void Prepare(const TexturePtr& texture, const RectF& dest, const RectF& uv) {
    (void)texture;
    (void)dest;
    (void)uv;
  }

  // Frame boundaries: BeginFrame clears the screen target, EndFrame presents it.
  virtual void BeginFrame() = 0;
  virtual void EndFrame() = 0;

  // Textures created so far (a steady frame creates none).
  virtual long TexturesCreated() const = 0;
};

}  // namespace platform
