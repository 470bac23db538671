#ifdef __EMSCRIPTEN__

#include "platform/sdl/render/png_codec.h"

namespace platform::sdl {

// Nothing in the browser takes a screenshot: the page has no script runner.
std::string EncodePng(const SDL_Surface&, SDL_RWops*) {
  return "screenshots are not written in the browser";
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
