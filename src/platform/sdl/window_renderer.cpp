#include "platform/sdl/window_renderer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::sdl {

namespace {

constexpr Uint32 kRendererFlags = SDL_RENDERER_TARGETTEXTURE;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::string RendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "an unnamed renderer";
  return info.name;
}

// What the renderer's GL context calls itself; empty when the renderer is not GL. Read before
// anything is drawn: a software GL compiles its shaders on the first textured draw.
std::string GlRendererOf(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
  (void)renderer;
  return {};  // a page's WebGL is the browser's, whatever draws it
#else
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in a GL header
  const std::string name = RendererName(renderer);
  if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* text = getString(kGlRenderer);
  return text ? reinterpret_cast<const char*>(text) : std::string();
#endif
}

int SoftwareDriverIndex() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name &&
        std::string_view(info.name) == "software") {
      return i;
    }
  }
  return -1;
}

SDL_Renderer* CreateAsAsked(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | kRendererFlags);
  // No GPU (or no vsync): whatever renderer SDL has, software included.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, kRendererFlags);
  return renderer;
}

// The window's own pixels, not a GL texture standing in for them (the user's
// SDL_FRAMEBUFFER_ACCELERATION still wins over this).
SDL_Renderer* CreateSoftware(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int index = SoftwareDriverIndex();
  return index < 0 ? nullptr : SDL_CreateRenderer(window, index, kRendererFlags);
}

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 7> kSoftware = {"llvmpipe",
                                                                "softpipe",
                                                                "swrast",
                                                                "software rasterizer",
                                                                "software renderer",
                                                                "basic render driver",
                                                                "gdi generic"};
  const std::string lowered = Lowered(glRenderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view name) {
    return lowered.find(name) != std::string::npos;
  });
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string* choice) {
  std::string said;
  if (const char* asked = SDL_getenv("SDL_RENDER_DRIVER"); asked && *asked) {
    said = std::string("asked for by SDL_RENDER_DRIVER=") + asked;
    if (std::string_view(asked) == "software") {
      SDL_Renderer* renderer = CreateSoftware(window);
      if (choice && renderer) *choice = "renderer software: " + said;
      if (renderer) return renderer;
    }
  }
  SDL_Renderer* renderer = CreateAsAsked(window);
  if (!renderer) return nullptr;
  const std::string gl = GlRendererOf(renderer);
  if (said.empty() && IsSoftwareGl(gl)) {
    // Nothing is drawn yet: the GL renderer and its context go before they cost anything.
    SDL_DestroyRenderer(renderer);
    if (SDL_Renderer* software = CreateSoftware(window)) {
      if (choice) *choice = "renderer software: the window's GL (" + gl + ") runs on the CPU";
      return software;
    }
    renderer = CreateAsAsked(window);  // the software renderer refused: GL after all
    if (!renderer) return nullptr;
    said = "SDL's software renderer cannot draw in this window";
  }
  if (choice) {
    *choice = "renderer " + RendererName(renderer) + (gl.empty() ? "" : " (" + gl + ")") + ": " +
              (said.empty() ? (gl.empty() ? "SDL's first choice" : "a GPU") : said);
  }
  return renderer;
}

}  // namespace platform::sdl
