#pragma once

#include <string_view>

#include "platform/sdl/render/sdl_font.h"
#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

// Offset of a block of `size` within `room` for place 0 (start), 1 (middle) or 2 (end).
float AlignOffset(int place, float room, float size);

// Renders `text` as white lines on transparent white, broken at '\n' and, with wrapWidth > 0,
// wrapped at spaces; each line aligned by `alignment` (0 left, 1 centre, 2 right). It is tinted
// when drawn, so one rendering serves every colour. Null when SDL cannot make the surface.
SurfacePtr RenderTextBlock(const SdlFont& font, std::string_view text, float wrapWidth,
                           int alignment);

}  // namespace platform::sdl
