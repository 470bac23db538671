#pragma once

#include <cstddef>
#include <cstdint>

// The layout every PNG reader here walks: the signature, then chunks of a length, a type, the
// data and a checksum.
namespace platform::sdl::png {

constexpr std::size_t kSignatureSize = 8;
// Length, type and checksum around every chunk's data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::size_t kHeaderLength = 13;

inline std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

}  // namespace platform::sdl::png
