#pragma once

#include <memory>
#include <string>

namespace platform {

// A typeface at one pixel size, loaded by the renderer.
class Font {
 public:
  virtual ~Font() = default;
  virtual int PixelSize() const = 0;
  virtual const std::string& Name() const = 0;
  // Height of one line of text.
  virtual int LineHeight() const = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace platform
