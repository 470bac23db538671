/*
 * Tries the libdeflate reader first and goes on to libpng only for NotItsKind; a Refused file
 * gives null at once, with the problem already set by that reader.
 */
#ifndef __EMSCRIPTEN__

#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"

namespace platform::sdl {

SurfacePtr DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
  SurfacePtr pixels;
  switch (DecodeCommonPng(bytes, size, &pixels, problem)) {
    case CommonPng::Decoded:
      return pixels;
    case CommonPng::Refused:
      return nullptr;
    case CommonPng::NotItsKind:
      break;
  }
  return DecodePngWithLibpng(bytes, size, problem);
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
