#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::sdl {

// Whether `bytes` is a WAV file of plain PCM samples that is whole: a RIFF header whose size
// matches the file, a usable "fmt " chunk and then a "data" chunk of whole sample frames
// inside the file. Empty when it is, otherwise what is wrong, in a few words; a file refused
// here is never handed to the decoder.
std::string CheckWav(const std::uint8_t* bytes, std::size_t size);

// The same for the file at `path`, which must be a regular file of sane size.
std::string CheckWavFile(const std::string& path);

// WAV files pass the WAV check before any decoder sees them; every other clip file (the Ogg
// music, the web's Ogg effects) is read as Ogg Vorbis. Known by the name's ending, in any case.
bool HasWavName(const std::string& path);

}  // namespace platform::sdl
