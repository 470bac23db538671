/*
 * Checks a PNG file's structure before it is decoded: signature, chunk lengths, checksums and
 * picture size, leaving the compressed pixels unexpanded. CheckPictureFile calls CheckPngFile,
 * which reads the file and hands its bytes to CheckPng, then adds the path and a limit on the
 * sides. Each returns its problem as text, and an empty string means none was found.
 */
#include "platform/sdl/render/png_check.h"

#include <libdeflate.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/render/png_chunk.h"

namespace platform::sdl {

namespace {

using png::BigEndian;
using png::kChunkFrame;
using png::kHeaderLength;

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// PNG's limit on a chunk length and on the sides of a picture; it fits an int.
constexpr std::uint32_t kMaxValue = 0x7FFFFFFFu;

// A chunk type as text; anything but letters (a damaged file) as '?', so the line stays clean.
std::string ChunkName(const std::uint8_t* type) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(type[i]);
    // The '?' also keeps a damaged type from matching IHDR or IEND, which are all letters.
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
  // `at` never passes `size`, so the subtraction cannot wrap: it starts at 8 in a file at least
  // that long, and moves on only by a chunk found to fit.
  while (size - at >= kChunkFrame) {
    const std::uint32_t length = BigEndian(&file[at]);
    // Compared by subtracting from what is left, as adding a huge length to `at` could overflow a
    // 32-bit size_t.
    if (length > kMaxValue || length > size - at - kChunkFrame) return "the file is cut short";
    const std::uint8_t* type = &file[at + 4];
    const std::uint8_t* data = type + 4;
    const std::uint32_t crc = BigEndian(data + length);
    const std::string name = ChunkName(type);
    // Every chunk: a bad checksum in an optional one still sends the decoder into a loop.
    if (libdeflate_crc32(0, type, std::size_t{length} + 4) != crc)
      return "the " + name + " chunk is damaged";
    if (first) {
      if (name != "IHDR" || length != kHeaderLength) return "no picture header first";
      const std::uint32_t w = BigEndian(data);
      const std::uint32_t h = BigEndian(data + 4);
      // Sides above the limit are refused here too, so the casts to int below keep their value.
      if (w == 0 || h == 0 || w > kMaxValue || h > kMaxValue) return "a picture of no size";
      *width = static_cast<int>(w);
      *height = static_cast<int>(h);
      first = false;
    }
    // The only way to succeed; bytes after this chunk are not looked at. A file that ends without
    // it falls out of the loop as cut short.
    if (name == "IEND") return "";
    // A PNG header holds 13 bytes of data, and its length, type and checksum take 12 more, so the
    // second chunk starts at 8 + 25 = 33.
    at += kChunkFrame + length;
  }
  return "the file is cut short";
}

std::string CheckPngFile(const std::string& path, int* width, int* height) {
  std::vector<std::uint8_t> file;
  if (std::string problem = ReadAssetFile(path, &file); !problem.empty()) return problem;
  return CheckPng(file.data(), file.size(), width, height);
}

std::string CheckPictureFile(const std::string& path, int largestSide, int* width, int* height) {
  if (std::string problem = CheckPngFile(path, width, height); !problem.empty())
    return path + ": cannot read the picture: " + problem;
  // The sides are read only once the check has passed, because a file refused early leaves them
  // unset. A side equal to the limit is accepted.
  if (*width > largestSide || *height > largestSide) {
    return path + ": the picture's " + std::to_string(*width) + "x" + std::to_string(*height) +
           " pixels exceed the " + std::to_string(largestSide) + " a side this renderer takes";
  }
  return {};
}

}  // namespace platform::sdl
