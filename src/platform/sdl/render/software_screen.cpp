#include "platform/sdl/render/software_screen.h"

#include <utility>

namespace platform::sdl {

std::unique_ptr<SoftwareScreen> SoftwareScreen::Open(int width, int height,
                                                     SdlRenderer::LogFunction log,
                                                     std::string* error) {
  std::unique_ptr<SoftwareScreen> screen(new SoftwareScreen());
  if (!screen->libraries_.Open(0, error)) return nullptr;
  // Every frame goes into the renderer's own screen target, so the surface under the renderer
  // is never drawn on and one pixel suffices.
  screen->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (screen->surface_) screen->sdlRenderer_ = SDL_CreateSoftwareRenderer(screen->surface_);
  if (!screen->sdlRenderer_) {
    if (error) *error = std::string("cannot start the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  screen->renderer_ =
      SdlRenderer::Create(screen->sdlRenderer_, width, height, std::move(log), error);
  if (!screen->renderer_) return nullptr;
  return screen;
}

SoftwareScreen::~SoftwareScreen() {
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace platform::sdl
