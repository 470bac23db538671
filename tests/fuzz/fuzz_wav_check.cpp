// The WAV check: any bytes are accepted or refused with a reason, never read past their end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/wav_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problem = platform::sdl::CheckWav(data, size);
  if (problem.empty() && size < 44) std::abort();  // a header, a format and some samples
  return 0;
}
