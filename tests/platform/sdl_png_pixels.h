#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform::sdl {

// Where two decoded pictures (ARGB8888) first differ, in a few words, or "" when they are the
// same: their formats, their sizes, or the first pixel.
inline std::string FirstDifference(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.format->format != SDL_PIXELFORMAT_ARGB8888 ||
      b.format->format != SDL_PIXELFORMAT_ARGB8888) {
    return "a picture not in ARGB8888";
  }
  if (a.w != b.w || a.h != b.h) {
    return std::to_string(a.w) + "x" + std::to_string(a.h) + " against " + std::to_string(b.w) +
           "x" + std::to_string(b.h);
  }
  for (int y = 0; y < a.h; ++y) {
    const auto* rowA = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch);
    const auto* rowB = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) {
      if (rowA[x] != rowB[x]) return "the pixel at " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

}  // namespace platform::sdl
