#pragma once

#include <SDL.h>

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

}  // namespace platform::sdl
