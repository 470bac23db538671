#pragma once

#include <string>

namespace platform::sdl {

// True for a WAV file of plain PCM samples that is whole: a RIFF header whose size matches
// the file, a usable "fmt " chunk and then a "data" chunk of whole sample frames inside the
// file. Any other file, sound or not, is left to the decoder to judge.
bool IsWholePcmWav(const std::string& path);

}  // namespace platform::sdl
