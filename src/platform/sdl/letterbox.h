#pragma once

#include <array>

#include "platform/types.h"

namespace platform::sdl {

// Where a finished frame of screenWidth x screenHeight goes in a window output of
// outputWidth x outputHeight pixels: as large as fits with its shape kept, centred, the rest
// left black. Empty when either size is empty.
RectI LetterboxRect(int screenWidth, int screenHeight, int outputWidth, int outputHeight);

// The black bars around `box` in an output of outputWidth x outputHeight: above, below, left
// and right of it, the empty ones of no size. With an empty box, the first is the whole output.
std::array<RectI, 4> LetterboxBars(const RectI& box, int outputWidth, int outputHeight);

// Maps a pointer position from window coordinates (SDL's points; `windowSize` in points) to
// screen pixels, through the letterbox of the window's output (`outputSize` in pixels, larger
// than the window on high-DPI displays). Positions over the black bars land on the nearest
// screen edge.
Vec2 WindowToScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, int screenWidth,
                    int screenHeight);

// True when a window point lies on the letterboxed picture, not on a black bar.
bool OverScreen(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, int screenWidth,
                int screenHeight);

}  // namespace platform::sdl
