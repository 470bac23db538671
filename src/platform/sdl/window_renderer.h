#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace platform::sdl {

// True for the GL_RENDERER of a GL drawn on the CPU (Mesa's llvmpipe, softpipe, swrast and
// the like): SDL's own software renderer is lighter and faster there, and draws the pixels
// the headless game draws.
bool IsSoftwareGl(std::string_view glRenderer);

// The renderer a desktop window draws with: a GPU's, or SDL's software renderer when the only
// GL to be had runs on the CPU. SDL_RENDER_DRIVER set by the user is obeyed as it stands.
// Null when the window has none (SDL_GetError says why); `choice` says which and why.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string* choice);

}  // namespace platform::sdl
