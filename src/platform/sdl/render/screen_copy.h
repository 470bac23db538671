#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform::sdl {

// Where a screen read lands, both rectangles with the origin at the top-left corner (SDL's
// convention), cut to the screen and to the picture.
struct ScreenCopy {
  RectI source;  // on the screen
  RectI dest;    // in the picture
};

// Plans a read of `source` (rows counted from the bottom edge of the screen) into a picture with
// the area's lower-left corner at picture pixel (destX, destY) (rows from the picture's bottom
// row). Fractional edges are cut down to whole pixels. False when nothing of it lies on both
// the screen and the picture.
bool PlanScreenCopy(const RectF& source, int destX, int destY, int screenWidth, int screenHeight,
                    int pictureWidth, int pictureHeight, ScreenCopy* copy);

// Copies the area `copy.source` of the renderer's output (the window; no target set) into
// `copy.dest` of `picture`, through memory a band of rows at a time: SDL copies only from
// texture to texture. False when SDL could not read or write a band.
bool CopyOutputIntoTexture(SDL_Renderer* renderer, SDL_Texture* picture, const ScreenCopy& copy);

}  // namespace platform::sdl
