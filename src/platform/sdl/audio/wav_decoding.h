#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/audio/pcm_sound.h"

namespace platform::sdl {

// Larger clips are refused rather than decoded whole: a small file of a low rate could
// otherwise grow to hundreds of megabytes at the mixer's rate. About a minute and a half at
// 22,050 Hz; the game's longest effect takes 0.4 MB.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{16} << 20;

// A WAV file that passed the WAV check, decoded whole into the mixer's layout at `mixRate` by
// SDL's converter, which is exact over a whole buffer. Null with `error` filled (a few words)
// when it cannot be.
PcmPtr DecodeWav(const std::vector<std::uint8_t>& file, int mixRate, std::string* error);

}  // namespace platform::sdl
