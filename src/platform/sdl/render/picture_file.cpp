/*
 * Reads a file into the caller's buffer, checks it and decodes it; each step runs only while
 * `problem` is still empty, so the first failure is the one reported.
 */
#include "platform/sdl/render/picture_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"

namespace platform::sdl {

SurfacePtr ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* buffer,
                           std::string* problem) {
  std::vector<std::uint8_t>& file = *buffer;
  int width = 0, height = 0;
  *problem = ReadAssetFile(path, &file);
  if (problem->empty()) *problem = CheckPng(file.data(), file.size(), &width, &height);
  // A side of 16384 passes and 16385 is refused, before DecodePng is reached.
  if (problem->empty() && (width > kMaxPictureSide || height > kMaxPictureSide)) {
    *problem = "a picture larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
  }
  if (!problem->empty()) return nullptr;
  return DecodePng(file.data(), file.size(), problem);
}

}  // namespace platform::sdl
