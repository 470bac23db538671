#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::sdl {

// Whether `bytes` is a PNG file that is whole: the signature, an IHDR chunk first, every chunk
// complete up to IEND with its checksum right. Empty when it is, with the picture's size in
// `width` and `height`; otherwise what is wrong, in a few words. A file refused here is never
// handed to the decoder, which loops or prints on some of them.
std::string CheckPng(const std::uint8_t* bytes, std::size_t size, int* width, int* height);

// The same for the file at `path`, which must be a regular file of sane size.
std::string CheckPngFile(const std::string& path, int* width, int* height);

// Why a renderer that takes `largestSide` pixels a side at most cannot take the picture file
// at `path`, in one line that names the file; empty, with the picture's size, when it can.
std::string CheckPictureFile(const std::string& path, int largestSide, int* width, int* height);

}  // namespace platform::sdl
