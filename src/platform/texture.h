#pragma once

#include <memory>

#include "platform/types.h"

namespace platform {

enum class PixelFormat { RGBA8, RGB8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// A picture the renderer can draw. Pixel writes collect on the CPU side and reach the
// drawn picture at Apply().
class Texture {
 public:
  virtual ~Texture() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual PixelFormat Format() const = 0;
  // Row 0 is the bottom row of the picture.
  virtual void SetPixel(int x, int y, ColorRGBA color) = 0;
  virtual ColorRGBA GetPixel(int x, int y) const = 0;
  virtual void SetWrapMode(WrapMode mode) = 0;
  virtual void SetFilterMode(FilterMode mode) = 0;
  virtual void Apply() = 0;
  // Copies the screen area `source` of the frame being drawn into this picture with the
  // area's lower-left corner at picture pixel (destX, destY). Rows of `source` count from the
  // bottom edge of the screen upwards, picture rows from the picture's bottom row. Parts that
  // fall outside the screen or the picture are skipped.
  virtual void ReadScreen(const RectF& source, int destX, int destY) = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform
