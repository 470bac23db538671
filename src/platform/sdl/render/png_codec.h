#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

// The largest side a picture may have here; a header claiming more is refused before any
// memory is taken for its pixels.
constexpr int kMaxPictureSide = 16384;

// Decodes the PNG file in `bytes`, which CheckPng has accepted (its checksums are not checked
// again), into ARGB8888 rows, top first: palette, grey, 16-bit, transparent-colour and
// interlaced files all come out as 8-bit colour with alpha. Null with `problem` filled in
// a few words when the file cannot be decoded. Safe on any thread, and prints nothing.
SurfacePtr DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* problem);

// Writes the ARGB8888 `pixels` to `out` as an 8-bit RGBA PNG file. Empty when every byte was
// handed to `out`; otherwise what went wrong, in a few words.
std::string EncodePng(const SDL_Surface& pixels, SDL_RWops* out);

}  // namespace platform::sdl
