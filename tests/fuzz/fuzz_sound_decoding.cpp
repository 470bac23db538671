// Decoding a clip: a WAV file that passes the check goes to SDL's loader and is converted
// whole, anything else is streamed to its end by each Ogg Vorbis decoder (libvorbisfile, the
// desktop's, and stb_vorbis, the browser's), as the effects voice plays it. Any bytes decode
// or are refused with a reason; nothing is read past their end, nothing asks for more memory
// than the fuzzer's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/audio/wav_decoding.h"
#include "platform/sdl/wav_check.h"

namespace {

constexpr int kRate = 22050;  // the mixer's
// A minute of sound is enough to reach every part of the decoder, and keeps a run short.
constexpr std::size_t kMaxFrames = std::size_t{kRate} * 60;

bool IsRiff(const std::uint8_t* data, std::size_t size) {
  return size >= 4 && data[0] == 'R' && data[1] == 'I' && data[2] == 'F' && data[3] == 'F';
}

void DecodeWav(const std::uint8_t* data, std::size_t size) {
  if (!platform::sdl::CheckWav(data, size).empty()) return;
  std::string problem;
  const platform::sdl::PcmPtr pcm =
      platform::sdl::DecodeWav(std::vector<std::uint8_t>(data, data + size), kRate, &problem);
  // Decoded: whole stereo frames. Refused: a reason.
  if (pcm ? pcm->empty() || pcm->size() % 2 != 0 : problem.empty()) std::abort();
}

void StreamVorbis(const std::uint8_t* data, std::size_t size,
                  const platform::sdl::VorbisLibrary& library) {
  std::string problem;
  auto stream = platform::sdl::VorbisStream::OpenBytes(
      std::make_shared<const std::vector<std::uint8_t>>(data, data + size), kRate, &problem,
      library);
  if (!stream) {
    if (problem.empty()) std::abort();
    return;
  }
  // In the blocks of an audio callback.
  std::vector<std::int16_t> block(1024 * 2);
  for (std::size_t read = 0; read < kMaxFrames;) {
    const std::size_t got = stream->Read(block.data(), 1024, false);
    if (got > 1024) std::abort();
    if (got < 1024) break;
    read += got;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (IsRiff(data, size)) {
    DecodeWav(data, size);
  } else {
    StreamVorbis(data, size, platform::sdl::kLibvorbis);
    StreamVorbis(data, size, platform::sdl::kStbVorbis);
  }
  return 0;
}
