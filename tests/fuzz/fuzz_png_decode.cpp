// The PNG decoder behind the check: any file the check passes decodes to a picture of the size
// the check read, or gives a one-line reason. Every chunk's checksum is set right first, so
// that the mutations reach the decoder instead of stopping at the check.
#include <SDL.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"

namespace {

// Larger pictures only cost memory and time per run; the decoder's limit has its own test.
constexpr std::int64_t kMaxPixels = 1 << 20;

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

void SetChecksums(std::vector<std::uint8_t>* file) {
  std::size_t at = 8;
  while (file->size() >= at + 12) {
    const std::uint32_t length = BigEndian(&(*file)[at]);
    if (length > file->size() - at - 12) return;
    std::uint8_t* type = &(*file)[at + 4];
    const uLong crc = crc32(0, type, static_cast<uInt>(length + 4));
    std::uint8_t* out = type + 4 + length;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += std::size_t{length} + 12;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  SetChecksums(&file);
  int width = 0, height = 0;
  if (!platform::sdl::CheckPng(file.data(), file.size(), &width, &height).empty()) return 0;
  if (std::int64_t{width} * height > kMaxPixels) return 0;
  std::string problem;
  const platform::sdl::SurfacePtr pixels =
      platform::sdl::DecodePng(file.data(), file.size(), &problem);
  if (pixels && (pixels->w != width || pixels->h != height || !problem.empty())) std::abort();
  if (!pixels && (problem.empty() || problem.find('\n') != std::string::npos)) std::abort();
  return 0;
}
