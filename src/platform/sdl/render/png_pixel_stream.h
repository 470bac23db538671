#pragma once

#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::sdl {

// Whether the pixels of a PNG file that CheckPng accepted are whole, as the common kinds'
// reader holds them to be, for the readers that do not check it all themselves (libpng and
// stb_image take a wrong zlib checksum, data past the last row, and an index beyond the
// palette), and whether its palette and transparency are ones both libraries read alike. Empty
// when they are, or when the header is one the reader must refuse itself; otherwise what is
// wrong, in a few words.
std::string CheckPixelStream(const std::uint8_t* bytes, std::size_t size);

// The inflater of the calling thread, kept from picture to picture (null when out of memory).
libdeflate_decompressor* ThisThreadsInflater();

}  // namespace platform::sdl
