#include "platform/sdl/render/screen_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::sdl {

namespace {

// One axis of the copy in doubles, so that areas far beyond the screen cannot overflow.
struct Run {
  double from;  // on the screen
  double to;    // in the picture
  double length;
};

bool CutRun(Run* run, double screenSize, double pictureSize) {
  const double before = std::max({0.0, -run->from, -run->to});
  run->from += before;
  run->to += before;
  run->length -= before;
  run->length = std::min({run->length, screenSize - run->from, pictureSize - run->to});
  return run->length >= 1.0;
}

// The rows read at once: a board's worth of pixels would be held twice for a moment otherwise.
constexpr std::size_t kBandBytes = std::size_t{1} << 18;

}  // namespace

bool PlanScreenCopy(const RectF& source, int destX, int destY, int screenWidth, int screenHeight,
                    int pictureWidth, int pictureHeight, ScreenCopy* copy) {
  if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
      !std::isfinite(source.height)) {
    return false;
  }
  Run x{std::floor(double{source.x}), static_cast<double>(destX), std::floor(double{source.width})};
  Run y{std::floor(double{source.y}), static_cast<double>(destY),
        std::floor(double{source.height})};
  if (!CutRun(&x, screenWidth, pictureWidth) || !CutRun(&y, screenHeight, pictureHeight)) {
    return false;
  }
  const int w = static_cast<int>(x.length);
  const int h = static_cast<int>(y.length);
  const int sx = static_cast<int>(x.from);
  const int sy = static_cast<int>(y.from);
  const int dx = static_cast<int>(x.to);
  const int dy = static_cast<int>(y.to);
  // Rows counted from the bottom become rows counted from the top.
  copy->source = {sx, screenHeight - (sy + h), w, h};
  copy->dest = {dx, pictureHeight - (dy + h), w, h};
  return true;
}

bool CopyOutputIntoTexture(SDL_Renderer* renderer, SDL_Texture* picture, const ScreenCopy& copy) {
  const int width = copy.source.width;
  if (width <= 0 || copy.source.height <= 0) return true;
  const int pitch = width * 4;
  const int band = std::max(1, static_cast<int>(kBandBytes / static_cast<std::size_t>(pitch)));
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(std::min(band, copy.source.height)));
  for (int done = 0; done < copy.source.height; done += band) {
    const int height = std::min(band, copy.source.height - done);
    const SDL_Rect from{copy.source.x, copy.source.y + done, width, height};
    const SDL_Rect to{copy.dest.x, copy.dest.y + done, width, height};
    if (SDL_RenderReadPixels(renderer, &from, SDL_PIXELFORMAT_ARGB8888, rows.data(), pitch) != 0 ||
        SDL_UpdateTexture(picture, &to, rows.data(), pitch) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::sdl
