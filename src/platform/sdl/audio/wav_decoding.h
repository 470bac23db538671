#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/audio/pcm_sound.h"

namespace platform::sdl {

// Longer clips are refused rather than decoded whole: a file of a low rate could otherwise
// grow to gigabytes at the mixer's rate.
inline constexpr int kMaxDecodedSeconds = 600;

// A WAV file that passed the WAV check, decoded whole into the mixer's layout at `mixRate`.
// Null with `error` filled (a few words) when it cannot be.
PcmPtr DecodeWav(const std::vector<std::uint8_t>& file, int mixRate, std::string* error);

}  // namespace platform::sdl
