#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/sdl/render/png_chunk.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"

// stb_image (Debian's libstb-dev), compiled here for PNG from memory only: the browser's
// reader, a far smaller download than libpng and zlib, built on the desktop too so that its
// tests run there. Its own code is not held to the warnings of ours.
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

namespace {

using png::BigEndian;
using png::kChunkFrame;
using png::kSignatureSize;

// stb_image names an unknown critical chunk in a static buffer of its own, which two threads
// reading at once would share, and whose first byte may be a zero (an empty reason). Such a
// file is refused here, as libpng refuses it, before stb_image sees it.
std::string UnknownCriticalChunk(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t at = kSignatureSize; size >= at + kChunkFrame;) {
    const std::uint8_t* type = bytes + at + 4;
    for (int i = 0; i < 4; ++i) {
      const auto letter = static_cast<std::uint8_t>(type[i] | 0x20);
      if (letter < 'a' || letter > 'z') return "a chunk type that is not four letters";
    }
    const std::string name(reinterpret_cast<const char*>(type), 4);
    if ((type[0] & 0x20) == 0 && name != "IHDR" && name != "PLTE" && name != "IDAT" &&
        name != "IEND") {
      return "an unknown critical chunk " + name;
    }
    if (name == "IEND") break;
    at += kChunkFrame + BigEndian(bytes + at);
  }
  return "";
}

}  // namespace

SurfacePtr DecodePngWithStb(const std::uint8_t* bytes, std::size_t size, std::string* problem) {
  if (size > static_cast<std::size_t>(INT_MAX)) {
    *problem = "the file is too large";
    return nullptr;
  }
  if (std::string unknown = UnknownCriticalChunk(bytes, size); !unknown.empty()) {
    *problem = std::move(unknown);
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

}  // namespace platform::sdl
