#pragma once

#include <string>

namespace platform::sdl {

// The size of the picture in a PNG file that is whole: the signature, an IHDR chunk first,
// every chunk complete up to IEND and every critical chunk's checksum right. False for any
// other file, which the caller then reads in full to learn what is wrong with it.
bool ReadWholePngSize(const std::string& path, int* width, int* height);

}  // namespace platform::sdl
