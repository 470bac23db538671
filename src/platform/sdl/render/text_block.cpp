/*
 * Turns a string into one surface of white text whose alpha holds the glyph shapes. The text is
 * broken into lines measured with the font, which fixes the surface's size; then each non-empty
 * line is rendered on its own, shifted by its alignment and laid in at its row.
 */
#include "platform/sdl/render/text_block.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/sdl/render/text_layout.h"

namespace platform::sdl {

namespace {

// Lays a white glyph line over the block: alpha adds up as coverage, colour stays white.
void Compose(const SDL_Surface& line, int left, int top, SDL_Surface* block) {
  for (int y = 0; y < line.h; ++y) {
    // Rows and columns that fall outside the block are skipped, so a glyph surface larger than its
    // slot cannot write past the pixels.
    const int by = top + y;
    if (by < 0 || by >= block->h) continue;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line.pixels) +
                                               static_cast<std::ptrdiff_t>(y) * line.pitch);
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(block->pixels) +
                                                 static_cast<std::ptrdiff_t>(by) * block->pitch);
    for (int x = 0; x < line.w; ++x) {
      const int bx = left + x;
      if (bx < 0 || bx >= block->w) continue;
      const std::uint32_t a = src[x] >> 24;
      const std::uint32_t b = dst[bx] >> 24;
      // Where glyphs overlap, coverage joins without passing 255: 128 over 128 gives 256 - 64 =
      // 192, and 255 over anything stays 255.
      const std::uint32_t alpha = a + b - (a * b + 127) / 255;
      dst[bx] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
}

}  // namespace

float AlignOffset(int place, float room, float size) {
  if (place == 0) return 0.0f;
  // Rounded down to a whole pixel: room 101 and size 50 give 25, not 25.5.
  if (place == 1) return std::floor((room - size) * 0.5f);
  return room - size;
}

SurfacePtr RenderTextBlock(const SdlFont& font, std::string_view text, float wrapWidth,
                           int alignment) {
  if (!font.Handle()) return nullptr;
  const TextLines lines =
      BreakLines(text, wrapWidth, [&font](std::string_view line) { return font.LineWidth(line); });
  const int lineHeight = font.LineHeight();
  // At least one pixel wide, even when the text measures 0.
  const int width = std::max(lines.width, 1);
  const int height = lineHeight * static_cast<int>(lines.lines.size());
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return nullptr;
  // Transparent white, so that smooth scaling shows no dark fringe.
  SDL_FillRect(block.get(), nullptr, 0x00FFFFFFu);
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    // An empty line has nothing to render but keeps its row, since the row comes from the index.
    if (lines.lines[i].empty()) continue;
    // SDL_ttf wants a terminated string, which a view into the text is not.
    const std::string line(lines.lines[i]);
    SurfacePtr glyphs = AsArgb(TTF_RenderUTF8_Blended(font.Handle(), line.c_str(), white));
    if (!glyphs) continue;
    const int left = static_cast<int>(
        AlignOffset(alignment, static_cast<float>(width), static_cast<float>(lines.widths[i])));
    SDL_LockSurface(glyphs.get());
    Compose(*glyphs, left, static_cast<int>(i) * lineHeight, block.get());
    SDL_UnlockSurface(glyphs.get());
  }
  return block;
}

}  // namespace platform::sdl
