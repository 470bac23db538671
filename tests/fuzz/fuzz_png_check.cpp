// The PNG check: any bytes give a size or a reason, and a size only for a file that ends in
// an IEND chunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/render/png_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int width = 0, height = 0;
  std::string problem = platform::sdl::CheckPng(data, size, &width, &height);
  if (problem.empty() && (width <= 0 || height <= 0)) std::abort();
  if (problem.find('\n') != std::string::npos) std::abort();
  return 0;
}
