#include "platform/sdl/wav_check.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::sdl {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kMaxChannels = 8;
constexpr std::uint32_t kMaxRate = 384000;
constexpr std::size_t kFormatBytes = 16;

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

bool Usable(const Format& f) {
  const bool bits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
  return f.tag == kPcm && bits && f.channels >= 1 && f.channels <= kMaxChannels && f.rate > 0 &&
         f.rate <= kMaxRate && f.blockAlign == f.channels * (f.bits / 8);
}

// Reads `length` bytes at `offset`; false when the file ends first.
bool ReadAt(std::ifstream& in, std::uint64_t offset, std::uint8_t* bytes, std::size_t length) {
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(length));
  return static_cast<std::size_t>(in.gcount()) == length;
}

}  // namespace

bool IsWholePcmWav(const std::string& path) {
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream in(path, std::ios::binary);
  std::array<std::uint8_t, 12> riff{};
  if (!in || !ReadAt(in, 0, riff.data(), riff.size())) return false;
  const std::string_view tag(reinterpret_cast<const char*>(riff.data()), 4);
  const std::string_view wave(reinterpret_cast<const char*>(riff.data() + 8), 4);
  if (tag != "RIFF" || wave != "WAVE" || std::uint64_t{U32(riff.data() + 4)} + 8 != size) {
    return false;
  }
  std::optional<Format> format;
  std::uint64_t at = riff.size();
  std::array<std::uint8_t, 8> header{};
  while (at + header.size() <= size && ReadAt(in, at, header.data(), header.size())) {
    const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
    const std::uint64_t length = U32(header.data() + 4);
    const std::uint64_t body = at + header.size();
    if (body + length > size) return false;
    if (id == "fmt ") {
      std::array<std::uint8_t, kFormatBytes> f{};
      if (length < kFormatBytes || !ReadAt(in, body, f.data(), f.size())) return false;
      format = Format{U16(&f[0]), U16(&f[2]), U32(&f[4]), U16(&f[12]), U16(&f[14])};
      if (!Usable(*format)) return false;
    } else if (id == "data") {
      return format && length > 0 && length % format->blockAlign == 0;
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1u);
  }
  return false;
}

}  // namespace platform::sdl
