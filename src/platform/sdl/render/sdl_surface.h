#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace platform::sdl {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of `surface` and gives it in ARGB8888, the format of every texture here;
// null stays null.
inline SurfacePtr AsArgb(SDL_Surface* surface) {
  SurfacePtr owned(surface);
  if (!owned || owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// True when every pixel of an ARGB8888 surface has full alpha.
inline bool EveryPixelOpaque(const SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

// True when every pixel of an ARGB8888 surface is the same (then `colour`, if given, holds
// it): such a picture stretched smoothly is that one colour everywhere, at any size.
inline bool EveryPixelSame(const SDL_Surface& surface, Uint32* colour = nullptr) {
  if (surface.w <= 0 || surface.h <= 0) return false;
  const Uint32 first = *static_cast<const Uint32*>(surface.pixels);
  if (colour) *colour = first;
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if (row[x] != first) return false;
    }
  }
  return true;
}

}  // namespace platform::sdl
