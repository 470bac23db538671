#include "platform/sdl/render/png_check.h"

#include "platform/sdl/asset_file.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type and checksum around every chunk's data.
constexpr std::size_t kChunkFrame = 12;
constexpr std::size_t kHeaderLength = 13;
// PNG's limit on a chunk length and on the sides of a picture; it fits an int.
constexpr std::uint32_t kMaxValue = 0x7FFFFFFFu;

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The CRC-32 of PNG (and zlib), over the chunk's type and data, eight bytes a step ("slicing
// by 8"): every picture is checked whole at start-up, and a byte a step was most of that.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  using Table = std::array<std::array<std::uint32_t, 256>, 8>;
  static const Table table = [] {
    Table t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
      for (std::size_t n = 0; n < 256; ++n)
        t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    }
    return t;
  }();
  const auto littleEndian = [](const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
  };
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; length - i >= 8; i += 8) {
    const std::uint32_t low = crc ^ littleEndian(data + i);
    const std::uint32_t high = littleEndian(data + i + 4);
    crc = table[7][low & 0xFFu] ^ table[6][(low >> 8) & 0xFFu] ^ table[5][(low >> 16) & 0xFFu] ^
          table[4][low >> 24] ^ table[3][high & 0xFFu] ^ table[2][(high >> 8) & 0xFFu] ^
          table[1][(high >> 16) & 0xFFu] ^ table[0][high >> 24];
  }
  for (; i < length; ++i) crc = table[0][(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// A chunk type as text; anything but letters (a damaged file) as '?', so the line stays clean.
std::string ChunkName(const std::uint8_t* type) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(type[i]);
    name += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
  }
  return name;
}

}  // namespace

std::string CheckPng(const std::uint8_t* file, std::size_t size, int* width, int* height) {
  if (size < kSignature.size()) return "not a PNG file";
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (file[i] != kSignature[i]) return "not a PNG file";
  }
  std::size_t at = kSignature.size();
  bool first = true;
  while (size - at >= kChunkFrame) {
    const std::uint32_t length = BigEndian(&file[at]);
    if (length > kMaxValue || length > size - at - kChunkFrame) return "the file is cut short";
    const std::uint8_t* type = &file[at + 4];
    const std::uint8_t* data = type + 4;
    const std::uint32_t crc = BigEndian(data + length);
    const std::string name = ChunkName(type);
    // Every chunk: a bad checksum in an optional one still sends the decoder into a loop.
    if (Crc32(type, length + 4) != crc) return "the " + name + " chunk is damaged";
    if (first) {
      if (name != "IHDR" || length != kHeaderLength) return "no picture header first";
      const std::uint32_t w = BigEndian(data);
      const std::uint32_t h = BigEndian(data + 4);
      if (w == 0 || h == 0 || w > kMaxValue || h > kMaxValue) return "a picture of no size";
      *width = static_cast<int>(w);
      *height = static_cast<int>(h);
      first = false;
    }
    if (name == "IEND") return "";
    at += kChunkFrame + length;
  }
  return "the file is cut short";
}

std::string CheckPngFile(const std::string& path, int* width, int* height) {
  std::vector<std::uint8_t> file;
  if (std::string problem = ReadAssetFile(path, &file); !problem.empty()) return problem;
  return CheckPng(file.data(), file.size(), width, height);
}

}  // namespace platform::sdl
