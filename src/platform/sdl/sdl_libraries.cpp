#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::sdl {

namespace {

int holders = 0;

// Pictures' pixels come and go in blocks of a quarter to several megabytes as they are read,
// stretched and given back. glibc would serve them from its heap once the first is freed and
// keep the freed memory; mapping every block this large on its own gives it back at once.
void ReturnFreedPictureMemory() {
#if defined(__GLIBC__)
  constexpr int kOwnMappingBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

bool OpenShared(std::string* error) {
  if (holders > 0) {
    ++holders;
    return true;
  }
  ReturnFreedPictureMemory();
  // SDL's own handlers would turn SIGTERM and Ctrl-C into an event that nobody reads while a
  // display that does not answer holds the start up; the window installs the game's handling
  // once it is open (quit_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(0) != 0) {
    if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    SDL_Quit();
    return false;
  }
  holders = 1;
  return true;
}

void CloseShared() {
  if (holders == 0 || --holders > 0) return;
  TTF_Quit();
  SDL_Quit();
}

}  // namespace

SdlLibraries::~SdlLibraries() {
  if (!open_) return;
  if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
  CloseShared();
}

bool SdlLibraries::Open(std::uint32_t subsystems, std::string* error) {
  if (open_) return true;
  if (!OpenShared(error)) return false;
  if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0) {
    if (error) *error = std::string("cannot start SDL's video or events: ") + SDL_GetError();
    CloseShared();
    return false;
  }
  subsystems_ = subsystems;
  open_ = true;
  return true;
}

}  // namespace platform::sdl
