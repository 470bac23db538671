/*
 * Times nothing itself: the constructor builds a software renderer, a screen-sized target and two
 * textures, and Draw paints one screen from them. A failed step leaves the later pointers null, so
 * Ready is false and Draw returns at once.
 */
#include "screen_yardstick.h"

#include <vector>

#include "platform/sdl/render/picture_file.h"

namespace bench {

namespace {

constexpr int kQuads = 100;
// The quads' side, in screen heights: a badge or a small icon.
constexpr float kQuadSide = 0.06f;

}  // namespace

ScreenYardstick::ScreenYardstick(const std::string& background, const std::string& quad, int width,
                                 int height)
    : width_(width), height_(height) {
  // The software renderer needs a surface to exist, but one pixel is enough because Draw paints
  // into screen_.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return;
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
  if (!screen_) return;
  background_ = Load(background);
  quad_ = Load(quad);
  // The opaque copy overwrites the whole target, so Draw needs no clear first.
  if (background_) SDL_SetTextureBlendMode(background_, SDL_BLENDMODE_NONE);
  if (quad_) SDL_SetTextureBlendMode(quad_, SDL_BLENDMODE_BLEND);
}

ScreenYardstick::~ScreenYardstick() {
  // Textures go before the renderer that owns them, and the surface last, since the renderer draws
  // into it.
  if (quad_) SDL_DestroyTexture(quad_);
  if (background_) SDL_DestroyTexture(background_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* ScreenYardstick::Load(const std::string& path) {
  std::vector<std::uint8_t> buffer;
  std::string problem;
  const platform::sdl::SurfacePtr pixels = platform::sdl::ReadPictureFile(path, &buffer, &problem);
  if (!pixels) return nullptr;
  // The texture holds its own copy of the pixels, so the surface may be freed on return.
  return SDL_CreateTextureFromSurface(renderer_, pixels.get());
}

void ScreenYardstick::Draw() {
  if (!Ready()) return;
  SDL_SetRenderTarget(renderer_, screen_);
  SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
  const int side = static_cast<int>(kQuadSide * static_cast<float>(height_));
  const int across = width_ / side > 0 ? width_ / side : 1;
  for (int i = 0; i < kQuads; ++i) {
    // At 1280x720 the side is 43 and 29 fit across, so quad 99 lands at (516, 129); rows past the
    // bottom wrap to the top.
    const SDL_Rect place{(i % across) * side, (i / across) * side % height_, side, side};
    SDL_RenderCopy(renderer_, quad_, nullptr, &place);
  }
  // SDL may queue the copies; presenting flushes them, so their cost falls within Draw.
  SDL_RenderPresent(renderer_);
}

}  // namespace bench
