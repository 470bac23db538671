#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {

// The SDL renderer drawing in software into memory: no video driver, no window. The software
// renderer is byte-for-byte deterministic, so its frames can be compared exactly.
class SoftwareScreen {
 public:
  // Null with `error` filled when SDL cannot start or the screen cannot be made.
  static std::unique_ptr<SoftwareScreen> Open(int width, int height, SdlRenderer::LogFunction log,
                                              std::string* error);
  ~SoftwareScreen();
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  SdlRenderer& Renderer() { return *renderer_; }

 private:
  SoftwareScreen() = default;

  SdlLibraries libraries_;  // first in, last out
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace platform::sdl
