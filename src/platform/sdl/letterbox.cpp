/*
 * Places the game's screen inside a window's output and maps window points back onto it.
 * LetterboxRect is the one source of the geometry: both point functions call it afresh, so input
 * agrees with a picture placed by the same sizes. A point goes from window points to output
 * pixels, and from there is measured against the box. No state is kept between calls.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

RectI LetterboxRect(int screenWidth, int screenHeight, int outputWidth, int outputHeight) {
  if (screenWidth <= 0 || screenHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
  // The smaller ratio makes both sides fit. A 960 x 640 screen in 1280 x 720 has ratios 1.333 and
  // 1.125, so it becomes 1080 x 720 at x 100, y 0.
  const double scale = std::min(static_cast<double>(outputWidth) / screenWidth,
                                static_cast<double>(outputHeight) / screenHeight);
  // Rounding could give 0 for a very thin screen, or a pixel too many; the clamp keeps the side
  // within 1 and the output.
  const int width = std::clamp(static_cast<int>(std::lround(screenWidth * scale)), 1, outputWidth);
  const int height =
      std::clamp(static_cast<int>(std::lround(screenHeight * scale)), 1, outputHeight);
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

std::array<RectI, 4> LetterboxBars(const RectI& box, int outputWidth, int outputHeight) {
  if (box.width <= 0 || box.height <= 0) {
    return {RectI{0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)}, RectI{}, RectI{},
            RectI{}};
  }
  const int top = std::max(box.y, 0);
  const int bottom = std::min(box.y + box.height, outputHeight);
  const int rows = std::max(bottom - top, 0);
  // The upper and lower bars span the full width and the side bars only the rows between, so none
  // overlap. For a box of 1080 x 720 at x 100 in 1280 x 720, the side bars are 100 wide at x 0 and
  // x 1180.
  return {RectI{0, 0, outputWidth, top},
          RectI{0, bottom, outputWidth, std::max(outputHeight - bottom, 0)},
          RectI{0, top, std::max(box.x, 0), rows},
          RectI{box.x + box.width, top, std::max(outputWidth - box.x - box.width, 0), rows}};
}

Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, int screenWidth,
                    int screenHeight) {
  const RectI box = LetterboxRect(screenWidth, screenHeight, static_cast<int>(outputSize.x),
                                  static_cast<int>(outputSize.y));
  // The negated comparisons also turn away a NaN window size, which a plain test for <= 0 would
  // let through.
  if (box.width <= 0 || box.height <= 0 || !(windowSize.x > 0.0f) || !(windowSize.y > 0.0f) ||
      !std::isfinite(windowPoint.x) || !std::isfinite(windowPoint.y)) {
    return {};
  }
  const float pixelX = windowPoint.x * outputSize.x / windowSize.x;
  const float pixelY = windowPoint.y * outputSize.y / windowSize.y;
  // With that same box and a window 640 points wide, x 320 is pixel 640, and (640 - 100) * 960 /
  // 1080 gives 480, the screen's middle.
  const float x = (pixelX - static_cast<float>(box.x)) * static_cast<float>(screenWidth) /
                  static_cast<float>(box.width);
  const float y = (pixelY - static_cast<float>(box.y)) * static_cast<float>(screenHeight) /
                  static_cast<float>(box.height);
  return {std::clamp(x, 0.0f, static_cast<float>(screenWidth)),
          std::clamp(y, 0.0f, static_cast<float>(screenHeight))};
}

bool OverScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, int screenWidth,
                int screenHeight) {
  const RectI box = LetterboxRect(screenWidth, screenHeight, static_cast<int>(outputSize.x),
                                  static_cast<int>(outputSize.y));
  if (box.width <= 0 || box.height <= 0 || !(windowSize.x > 0.0f) || !(windowSize.y > 0.0f))
    return false;
  const float pixelX = windowPoint.x * outputSize.x / windowSize.x;
  const float pixelY = windowPoint.y * outputSize.y / windowSize.y;
  // The far edges are outside: pixel 100 is on the picture and pixel 1180 is not. A NaN point
  // fails these comparisons and counts as off the screen.
  return pixelX >= static_cast<float>(box.x) && pixelX < static_cast<float>(box.x + box.width) &&
         pixelY >= static_cast<float>(box.y) && pixelY < static_cast<float>(box.y + box.height);
}

}  // namespace platform::sdl
