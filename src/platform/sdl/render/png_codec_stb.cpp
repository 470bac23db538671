#ifdef __EMSCRIPTEN__

#include <climits>
#include <cstddef>

#include "platform/sdl/render/png_codec.h"

// The browser build reads PNG with stb_image (Debian's libstb-dev), compiled here for PNG from
// memory only: a far smaller download than libpng and zlib. Its own code is not held to the
// warnings of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::sdl {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

SurfacePtr DecodePng(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
  if (size > static_cast<std::size_t>(INT_MAX)) {
    *problem = "the file is too large";
    return nullptr;
  }
  int width = 0, height = 0, channels = 0;
  // Asked for 8-bit RGBA whatever the file holds: a 16-bit sample keeps its high byte, a
  // transparent colour becomes alpha 0, as on the desktop.
  stbi_uc* rgba =
      stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!rgba) {
    *problem = stbi_failure_reason();
    return nullptr;
  }
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    *problem = std::string("no memory for the pixels: ") + SDL_GetError();
    stbi_image_free(rgba);
    return nullptr;
  }
  const stbi_uc* from = rgba;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < width; ++x, from += 4) {
      row[x] = (std::uint32_t{from[3]} << 24) | (std::uint32_t{from[0]} << 16) |
               (std::uint32_t{from[1]} << 8) | std::uint32_t{from[2]};
    }
  }
  stbi_image_free(rgba);
  return surface;
}

// Nothing in the browser takes a screenshot: the page has no script runner.
std::string EncodePng(const SDL_Surface&, SDL_RWops*) {
  return "screenshots are not written in the browser";
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
