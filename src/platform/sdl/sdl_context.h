#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "platform/sdl/render/resident_pictures.h"

namespace platform::sdl {

class SdlFont;
class SdlTexture;

// What the renderer shares with its textures and fonts. Textures and fonts may outlive the
// renderer (the game keeps them in long-lived fields), so the renderer releases their SDL
// objects through this registry before SDL itself goes away; afterwards they draw nothing.
struct SdlContext {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* screen = nullptr;  // the render target every frame is drawn into
  int width = 0;
  int height = 0;
  long texturesCreated = 0;
  std::function<void(const std::string&)> log;
  std::unordered_set<SdlTexture*> textures;
  std::unordered_set<SdlFont*> fonts;
  ResidentPictures resident;

  bool Alive() const { return renderer != nullptr; }
  void TargetScreen() const { SDL_SetRenderTarget(renderer, screen); }
  void Log(const std::string& line) const {
    if (log) log(line);
  }
};

}  // namespace platform::sdl
