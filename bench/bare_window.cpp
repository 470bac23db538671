// The least a program can do to show a frame: SDL's window and renderer made with the
// game's flags (or the software renderer drawing into memory), one frame cleared and
// presented. Then it writes one byte to FD, and the name of the renderer, and leaves; with
// `stay` it goes on clearing and presenting until it is closed or killed, for its memory to be
// read.
//
//   bench_bare_window headless|desktop WxH FD [stay]

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "size_arg.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "bench_bare_window: %s: %s\n", line.c_str(), SDL_GetError());
  return 1;
}

// The software renderer over a one-pixel surface, drawing into a screen-sized target.
SDL_Renderer* HeadlessRenderer() {
  if (SDL_Init(0) != 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

SDL_Renderer* WindowRenderer(int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return nullptr;
  SDL_Window* window =
      SDL_CreateWindow("Rungs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  return renderer;
}

// Clears and presents, as an idle window does, until the window is closed.
void StayUntilClosed(SDL_Renderer* renderer) {
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "stay")) {
    std::fprintf(stderr, "usage: bench_bare_window headless|desktop WxH FD [stay]\n");
    return 1;
  }
  const std::string mode = argv[1];
  int width = 0, height = 0;
  if (!bench::ParseSize(argv[2], &width, &height)) return Fail("bad size");
  const int fd = std::atoi(argv[3]);
  const bool headless = mode == "headless";
  SDL_Renderer* renderer = headless ? HeadlessRenderer() : WindowRenderer(width, height);
  if (!renderer) return Fail("no renderer");
  if (headless) {
    SDL_Texture* screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!screen || SDL_SetRenderTarget(renderer, screen) != 0) return Fail("no screen target");
  } else {
    // A window manager-less X server still wants its events taken.
    SDL_PumpEvents();
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const char done = 'r';
  if (write(fd, &done, 1) != 1) return Fail("cannot tell the parent");
  // After the byte, so that it is not timed: which renderer SDL chose.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
    const std::string name = info.name;
    if (write(fd, name.data(), name.size()) < 0) return 1;
  }
  if (argc == 5) StayUntilClosed(renderer);
  std::_Exit(0);
}
