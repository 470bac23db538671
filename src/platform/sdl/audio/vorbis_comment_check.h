#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::sdl {

// The comment header is the one stb_vorbis reads unchecked: a count or a length that runs past
// its packet makes it write before its buffer or free pointers it never set. Whether the
// stream's second packet, the comment header, is whole and every length in it fits; empty
// when it is, otherwise what is wrong, in a few words. The comments themselves are not read.
std::string CheckVorbisComments(const std::uint8_t* bytes, std::size_t size);

}  // namespace platform::sdl
