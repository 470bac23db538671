/*
 * Loads one PNG in a fixed order, reading the bytes, checking them and handing the same buffer to
 * SDL_image, with an empty problem string as the sign that the steps so far succeeded.
 */
#include "platform/sdl/render/png_decode.h"

#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/render/png_check.h"

namespace platform::sdl {

SurfacePtr DecodeCheckedPng(const std::string& path, std::string* problem, bool quietDecoder) {
  std::vector<std::uint8_t> file;
  int width = 0, height = 0;
  *problem = ReadAssetFile(path, &file);
  if (problem->empty()) *problem = CheckPng(file.data(), file.size(), &width, &height);
  if (!problem->empty()) return nullptr;
  // Stays in force until the return once filled, so it spans both the decode and the AsArgb
  // conversion.
  std::optional<QuietStderr> quiet;
  if (quietDecoder) quiet.emplace();
  SurfacePtr surface =
      AsArgb(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
  if (!surface) *problem = IMG_GetError();
  return surface;
}

}  // namespace platform::sdl
