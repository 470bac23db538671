#pragma once

#include <SDL.h>

#include <vector>

#include "reference_frame.h"

namespace bench {

// The reference frame's pictures drawn by a bare SDL2 program of the bench's own, with nothing
// redundant: each picture made once at the size it is drawn (so that every draw is a plain
// copy), nothing drawn where a later opaque picture covers it (no clear under the background,
// no background under the board picture), the level text rendered once. It draws with SDL's
// software renderer into a screen-sized target, as the game's headless frames do.
class YardstickFrame {
 public:
  YardstickFrame(const ReferenceFrame& reference, int width, int height);
  ~YardstickFrame();
  YardstickFrame(const YardstickFrame&) = delete;
  YardstickFrame& operator=(const YardstickFrame&) = delete;

  void Draw();

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;
    SDL_Rect from{};
    SDL_Rect to{};
  };
  void AddPicture(const ReferenceFrame::Picture& picture);
  void AddText(const ReferenceFrame& reference);
  SDL_Texture* MakeTexture(SDL_Surface* pixels, bool blend);
  void CutCovered();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<SDL_Texture*> textures_;
  std::vector<Copy> copies_;
  // Per copy: true when its picture is opaque (drawn without blending).
  std::vector<bool> opaque_;
};

}  // namespace bench
