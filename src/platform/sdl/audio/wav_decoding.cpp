/*
 * Turns a WAV file held in memory into 16-bit stereo samples at the mixer's rate. DecodeWav has
 * SDL parse the file, estimates the decoded size from the clip's format and length, and only then
 * lets Convert allocate and resample. A step that fails returns null and, when `error` is given,
 * leaves its reason there.
 */
#include "platform/sdl/audio/wav_decoding.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace platform::sdl {

namespace {

constexpr std::size_t kMixFrameBytes = kMixChannels * sizeof(std::int16_t);

// What the clip's samples become at the mixer's rate, rounded up; checked before anything is
// converted, as the converter's buffer is larger still.
std::size_t DecodedBytes(const SDL_AudioSpec& clip, Uint32 length, int mixRate) {
  // One second of 8-bit mono at 11,025 Hz is 11,025 one-byte frames; at 22,050 Hz it becomes
  // 22,050 frames of 4 bytes, 88,200 in all.
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(clip.format) / 8) *
                                 std::max<std::size_t>(1, clip.channels);
  const std::uint64_t frames = length / frameBytes;
  const auto rate = static_cast<std::uint64_t>(std::max(1, clip.freq));
  return static_cast<std::size_t>((frames * static_cast<std::uint64_t>(mixRate) + rate - 1) / rate *
                                  kMixFrameBytes);
}

std::string TooLarge(std::size_t bytes) {
  return "it would decode to " + std::to_string(bytes >> 20) + " MB, more than the " +
         std::to_string(kMaxDecodedBytes >> 20) + " MB a clip may take";
}

// The samples converted whole by SDL into 16-bit stereo at the mixer's rate.
PcmPtr Convert(const SDL_AudioSpec& clip, const Uint8* samples, Uint32 length, int mixRate,
               std::string* error) {
  SDL_AudioCVT cvt;
  // Zero means no conversion is needed, so only a negative result is a failure.
  if (SDL_BuildAudioCVT(&cvt, clip.format, clip.channels, clip.freq, AUDIO_S16SYS, kMixChannels,
                        mixRate) < 0) {
    if (error) *error = std::string("cannot convert its samples: ") + SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate stage, `len_mult`
  // times the input.
  const std::size_t room =
      static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult));
  if (room > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = TooLarge(room);
    return nullptr;
  }
  std::vector<Uint8> converted(room);
  std::copy(samples, samples + length, converted.begin());
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = std::string("cannot convert its samples: ") + SDL_GetError();
    return nullptr;
  }
  // Without a conversion the copied input is already the result, and `len_cvt` does not apply.
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  if (bytes < kMixFrameBytes) {
    if (error) *error = "no samples";
    return nullptr;
  }
  // A trailing partial frame is dropped: 10 bytes give 2 frames, 4 samples.
  auto pcm = std::make_shared<PcmSamples>(bytes / kMixFrameBytes * kMixChannels);
  std::memcpy(pcm->data(), converted.data(), pcm->size() * sizeof(std::int16_t));
  return pcm;
}

}  // namespace

PcmPtr DecodeWav(const std::vector<std::uint8_t>& file, int mixRate, std::string* error) {
  if (file.size() > INT_MAX) {
    if (error) *error = "too large";
    return nullptr;
  }
  SDL_AudioSpec clip{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close the reader, on failure too.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &clip,
                      &buffer, &length)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL allocated the samples, so SDL must free them, after Convert has copied them.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
  if (const std::size_t bytes = DecodedBytes(clip, length, mixRate); bytes > kMaxDecodedBytes) {
    if (error) *error = TooLarge(bytes);
    return nullptr;
  }
  return Convert(clip, buffer, length, mixRate, error);
}

}  // namespace platform::sdl
