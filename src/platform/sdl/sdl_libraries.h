#pragma once

#include <cstdint>
#include <string>

namespace platform::sdl {

// Keeps SDL and SDL_ttf initialised while any holder lives, so that several backends
// (one after another in tests, or side by side) can share the process-wide libraries.
// `subsystems` are SDL_INIT_* flags on top of the core (0 for rendering into memory).
class SdlLibraries {
 public:
  SdlLibraries() = default;
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;
  ~SdlLibraries();

  // False with `error` filled when a library cannot start; nothing is held then.
  bool Open(std::uint32_t subsystems, std::string* error);
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
  std::uint32_t subsystems_ = 0;
};

}  // namespace platform::sdl
