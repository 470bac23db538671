#include "platform/sdl/render/picture_file.h"

#include <SDL_image.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/render/png_check.h"

namespace platform::sdl {

SurfacePtr ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* buffer,
                           std::string* problem) {
  std::vector<std::uint8_t>& file = *buffer;
  int width = 0, height = 0;
  *problem = ReadAssetFile(path, &file);
  if (problem->empty()) *problem = CheckPng(file.data(), file.size(), &width, &height);
  if (!problem->empty()) return nullptr;
  SurfacePtr surface;
  {
    static std::mutex decoding;
    std::lock_guard<std::mutex> lock(decoding);
    QuietStderr quiet;
    surface =
        AsArgb(IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (!surface) *problem = IMG_GetError();
  }
  return surface;
}

}  // namespace platform::sdl
