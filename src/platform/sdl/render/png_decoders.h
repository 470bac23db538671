#pragma once

#ifndef __EMSCRIPTEN__

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/render/sdl_surface.h"

// The desktop's two readers behind DecodePng. Both take a file CheckPng has accepted and give
// ARGB8888 rows, top first; both are safe on any thread and print nothing.

namespace platform::sdl {

enum class CommonPng {
  Decoded,     // `pixels` holds the picture
  Refused,     // `problem` says in a few words what is wrong with the file
  NotItsKind,  // nothing done: the file is for DecodePngWithLibpng
};

// The kinds of file the game's own pictures are, read with libdeflate and unfiltered here:
// 8-bit, not interlaced, palette (with or without transparency), RGB, RGBA, grey and grey with
// alpha. Anything else, or any chunk order it does not expect, is left to libpng.
CommonPng DecodeCommonPng(const std::uint8_t* bytes, std::size_t size, SurfacePtr* pixels,
                          std::string* problem);

// Every kind of PNG file, through libpng.
SurfacePtr DecodePngWithLibpng(const std::uint8_t* bytes, std::size_t size, std::string* problem);

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
