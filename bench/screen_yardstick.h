#pragma once

#include <SDL.h>

#include <string>

namespace bench {

// What a bare SDL2 program does to show a new screen, the bound for the game's first frames:
// one full-screen picture (a background at its file's size, scaled by SDL as it is drawn) and
// 100 quads of a small picture (a head) blended over it, drawn with SDL's software renderer
// into a screen-sized target as the game's headless frames are.
class ScreenYardstick {
 public:
  ScreenYardstick(const std::string& background, const std::string& quad, int width, int height);
  ~ScreenYardstick();
  ScreenYardstick(const ScreenYardstick&) = delete;
  ScreenYardstick& operator=(const ScreenYardstick&) = delete;

  bool Ready() const { return background_ && quad_; }
  void Draw();

 private:
  SDL_Texture* Load(const std::string& path);

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  SDL_Texture* background_ = nullptr;
  SDL_Texture* quad_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace bench
