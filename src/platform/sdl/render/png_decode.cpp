/*
 * Picks the PNG reader for a file: the common kinds' reader decides first, and only a file it
 * leaves goes on, through the pixel stream check, to the fallback reader chosen at build time.
 */
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"
#include "platform/sdl/render/png_pixel_stream.h"

#include <string>
#include <utility>

namespace platform::sdl {

SurfacePtr DecodePngWith(OtherKindsReader others, const std::uint8_t* bytes, std::size_t size,
                         std::string* problem) {
  SurfacePtr pixels;
  switch (DecodeCommonPng(bytes, size, &pixels, problem)) {
    case CommonPng::Decoded:
      return pixels;
    case CommonPng::Refused:
      // Final, with no second try by `others`: `problem` is already set, be it for damaged data or
      // for lack of memory.
      return nullptr;
    case CommonPng::NotItsKind:
      // For example a 16-bit or interlaced file; `pixels` and `problem` are still untouched.
      break;
  }
  // The other readers take damaged pixel data that the common kinds' reader refuses.
  if (std::string damage = CheckPixelStream(bytes, size); !damage.empty()) {
    *problem = std::move(damage);
    return nullptr;
  }
  return others(bytes, size, problem);
}

SurfacePtr DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
#ifdef __EMSCRIPTEN__
  return DecodePngWith(DecodePngWithStb, bytes, size, problem);
#else
  return DecodePngWith(DecodePngWithLibpng, bytes, size, problem);
#endif
}

}  // namespace platform::sdl
