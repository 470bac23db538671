/*
 * Turns a WAV file held in memory into samples at the mixer's rate. SDL parses it and converts it
 * to 16-bit stereo, the resampler changes the rate, and the result is gathered block by block. The
 * length is checked both before the conversion and while gathering. Each failure gives null, with
 * the reason in the error string if there is one.
 */
#include "platform/sdl/audio/wav_decoding.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/sdl/audio/resampler.h"

namespace platform::sdl {

namespace {

constexpr std::size_t kBlockFrames = 4096;

std::size_t MaxFrames(int mixRate) {
  return static_cast<std::size_t>(mixRate) * kMaxDecodedSeconds;
}

std::string TooLong() {
  return "longer than " + std::to_string(kMaxDecodedSeconds) + " s";
}

// Everything the resampler gives, up to the longest clip allowed.
PcmPtr ReadWhole(Resampler& resampler, int mixRate, std::string* error) {
  auto samples = std::make_shared<PcmSamples>();
  std::size_t frames = 0;
  for (;;) {
    // Makes room for a full block ahead of each read; the unused tail is trimmed after the loop.
    samples->resize((frames + kBlockFrames) * kMixChannels);
    const std::size_t got = resampler.Get(samples->data() + frames * kMixChannels, kBlockFrames);
    frames += got;
    // A short block means the resampler is empty, which holds only because the caller has put all
    // the input and flushed it.
    if (got < kBlockFrames) break;
    if (frames > MaxFrames(mixRate)) {
      if (error) *error = TooLong();
      return nullptr;
    }
  }
  if (frames == 0) {
    if (error) *error = "no samples";
    return nullptr;
  }
  samples->resize(frames * kMixChannels);
  samples->shrink_to_fit();
  return samples;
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
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &clip,
                      &buffer, &length)) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // SDL allocated the buffer, so SDL must free it, on whichever return is taken.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
  // Checked before converting: the converter would hold all of it at the mixer's rate.
  const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(clip.format) / 8) *
                                 std::max<std::size_t>(1, clip.channels);
  // Whole seconds, rounded down: 176400 bytes of 16-bit stereo are 44100 frames, or 1 s at 44100
  // Hz. The test of the rate comes first to avoid dividing by zero.
  if (clip.freq > 0 && length / frameBytes / static_cast<std::size_t>(clip.freq) >
                           static_cast<std::size_t>(kMaxDecodedSeconds)) {
    if (error) *error = TooLong();
    return nullptr;
  }
  // SDL turns the samples into 16-bit stereo at their own rate; the resampler does the rest.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, clip.format, clip.channels, clip.freq, AUDIO_S16SYS, kMixChannels,
                        clip.freq) < 0) {
    if (error) *error = std::string("cannot convert its samples: ") + SDL_GetError();
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the samples at their largest: 8-bit
  // mono grows fourfold as 16-bit stereo.
  std::vector<Uint8> converted(static_cast<std::size_t>(length) *
                               static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::copy(buffer, buffer + length, converted.begin());
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = std::string("cannot convert its samples: ") + SDL_GetError();
    return nullptr;
  }
  // The converted length is filled in only by a conversion that ran.
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  Resampler resampler(clip.freq, mixRate);
  resampler.Put(reinterpret_cast<const std::int16_t*>(converted.data()),
                bytes / (kMixChannels * sizeof(std::int16_t)));
  // Without this the resampler would keep back the last frames, waiting for the neighbours it
  // interpolates with.
  resampler.Flush();
  return ReadWhole(resampler, mixRate, error);
}

}  // namespace platform::sdl
