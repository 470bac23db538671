// Decoding a clip whole, as the effects voice does: a WAV file that passes the check goes to
// SDL's loader and the converters, anything else to the Ogg Vorbis decoder. Any bytes decode
// or are refused with a reason; nothing is read past their end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/audio/clip_decoding.h"
#include "platform/sdl/wav_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kRate = 44100;
  std::vector<std::uint8_t> file(data, data + size);
  std::string problem;
  platform::sdl::PcmPtr pcm;
  if (size >= 4 && file[0] == 'R' && file[1] == 'I' && file[2] == 'F' && file[3] == 'F') {
    if (!platform::sdl::CheckWav(file.data(), file.size()).empty()) return 0;
    pcm = platform::sdl::DecodeWav(file, kRate, &problem);
  } else {
    pcm = platform::sdl::DecodeVorbis(std::move(file), kRate, &problem);
  }
  // Decoded: whole stereo frames. Refused: a reason.
  if (pcm ? pcm->empty() || pcm->size() % 2 != 0 : problem.empty()) std::abort();
  return 0;
}
