#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

// The mixer's sample layout: 16-bit stereo frames, interleaved, at the device's rate.
inline constexpr std::size_t kMixChannels = 2;

// A sound the mixer reads in blocks, already in the mixer's layout and rate.
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // Writes up to `frames` frames to `out`; fewer only when the sound has ended. With `loop`
  // the sound runs on from its start again at its end, with no gap at the seam.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames, bool loop) = 0;
};

}  // namespace platform::sdl
