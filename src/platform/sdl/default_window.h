#pragma once

namespace platform::sdl {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window a player gets when no size is asked for, on a display whose usable area is
// `usableWidth` x `usableHeight` points (0 when unknown): 1200 x 800, the layout's own 3:2
// shape and tall enough for the medium fonts, made smaller to leave room for the window's
// frame when the display is smaller. A window 720 points high or less would take the small
// fonts, which are sized for phones of 320 pixels.
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);

}  // namespace platform::sdl
