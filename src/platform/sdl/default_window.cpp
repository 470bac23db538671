#include "platform/sdl/default_window.h"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
// What a window manager's frame and panels take, and the smallest window worth opening.
constexpr int kMargin = 48;
constexpr int kSmallest = 240;

}  // namespace

WindowSize DefaultWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {kWidth, kHeight};
  int height = std::min(kHeight, usableHeight - kMargin);
  height = std::min(height, (usableWidth - kMargin) * 2 / 3);
  height = std::max(height, kSmallest);
  return {height * 3 / 2, height};
}

}  // namespace platform::sdl
