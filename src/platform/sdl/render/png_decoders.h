#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/render/sdl_surface.h"

// The readers behind DecodePng. Each takes a file CheckPng has accepted and gives ARGB8888
// rows, top first; each is safe on any thread and prints nothing.

namespace platform::sdl {

enum class CommonPng {
  Decoded,     // `pixels` holds the picture
  Refused,     // `problem` says in a few words what is wrong with the file
  NotItsKind,  // nothing done: the file is for the reader of the other kinds
};

// The kinds of file the game's own pictures are, read with libdeflate and unfiltered here, in
// every build: 8-bit, not interlaced, palette (with or without transparency), RGB, RGBA, grey
// and grey with alpha. Anything else, or any chunk order it does not expect, is left to the
// reader of the other kinds.
CommonPng DecodeCommonPng(const std::uint8_t* bytes, std::size_t size, SurfacePtr* pixels,
                          std::string* problem);

// A reader of every kind of PNG file: libpng on the desktop, stb_image in the browser.
using OtherKindsReader = SurfacePtr (*)(const std::uint8_t* bytes, std::size_t size,
                                        std::string* problem);

// DecodePng over `others`: the common kinds' reader first, then, for a file it leaves, the pixel
// data held to the same rules (CheckPixelStream) before `others` reads it.
SurfacePtr DecodePngWith(OtherKindsReader others, const std::uint8_t* bytes, std::size_t size,
                         std::string* problem);

// stb_image: the browser's reader, built on the desktop too so that its tests run there.
SurfacePtr DecodePngWithStb(const std::uint8_t* bytes, std::size_t size, std::string* problem);

#ifndef __EMSCRIPTEN__

// Every kind of PNG file, through libpng.
SurfacePtr DecodePngWithLibpng(const std::uint8_t* bytes, std::size_t size, std::string* problem);

#endif  // __EMSCRIPTEN__

}  // namespace platform::sdl
