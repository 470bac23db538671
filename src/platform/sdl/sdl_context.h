#pragma once

#include <SDL.h>

#include <cstdint>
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
  // The render target every frame is drawn into; null while frames are drawn straight into
  // the window's back buffer (a window of the screen's size).
  SDL_Texture* screen = nullptr;
  // Drawn straight into a GPU window and presented: its back buffer holds no frame to read.
  bool screenSpent = false;
  int width = 0;
  int height = 0;
  long texturesCreated = 0;
  // Pictures read from their files, stretched, or handed to or taken from the worker that
  // prepares them ahead: work that may allocate, done once per picture and not in a steady frame.
  long picturesPrepared = 0;
  // Stretches of a quarter of the screen or more made in a frame, on the frame's own time:
  // backgrounds that were not made ahead.
  long backgroundsStretchedInFrames = 0;
  // Draws of pictures whose files had not landed yet, which drew nothing.
  long drawsOfPicturesComing = 0;
  std::function<void(const std::string&)> log;
  std::unordered_set<SdlTexture*> textures;
  std::unordered_set<SdlFont*> fonts;
  ResidentPictures resident;
  // Counts the renderer's frames, so that a picture can tell whether it was drawn in this one.
  std::uint64_t frame = 1;
  // Draws what the renderer has recorded of the frame and not drawn yet: before the screen is
  // read, and before a picture drawn in this frame changes or goes.
  std::function<void()> drawPending;

  bool Alive() const { return renderer != nullptr; }
  void TargetScreen() const { SDL_SetRenderTarget(renderer, screen); }
  void DrawPending() const {
    if (drawPending) drawPending();
  }
  void Log(const std::string& line) const {
    if (log) log(line);
  }
};

}  // namespace platform::sdl
