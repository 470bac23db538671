#include "platform/sdl/render/sdl_renderer.h"

namespace platform::sdl {

// A GPU renderer makes the program of a kind of draw at its first draw, and a WebGL page waits
// for it there, behind every upload the frame has queued. The kinds the frames use are drawn
// here once into a pixel of their own: a fill; a texture (every one is ARGB8888) into the
// screen, also ARGB8888, which takes its bytes as they are; and the screen into the window,
// which swaps two of them, as a texture of the other order into the screen does.
void SdlRenderer::WarmUpDrawing() {
  SDL_Renderer* renderer = context_->renderer;
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  SDL_Texture* swapped =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (target && picture && swapped) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    const Uint32 pixel = 0xFF000000u;
    SDL_UpdateTexture(picture, nullptr, &pixel, 4);
    SDL_UpdateTexture(swapped, nullptr, &pixel, 4);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderCopy(renderer, swapped, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, blend);
    context_->TargetScreen();
  }
  if (swapped) SDL_DestroyTexture(swapped);
  if (picture) SDL_DestroyTexture(picture);
  if (target) SDL_DestroyTexture(target);
}

}  // namespace platform::sdl
