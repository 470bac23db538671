/*
 * Walks the chunks of a RIFF file held in memory and answers with an empty string or the first
 * problem met. CheckWavFile loads the bytes and hands them to CheckWav, which reads little-endian
 * fields through U16 and U32 and has Usable judge the format. The walk ends at the first data
 * chunk, so nothing after it is examined.
 */
#include "platform/sdl/wav_check.h"

#include "platform/sdl/asset_file.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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
  // 16-bit stereo needs a blockAlign of 2 * (16 / 8) = 4. A format that passes has a blockAlign of
  // at least 1, so CheckWav can divide by it.
  return f.tag == kPcm && bits && f.channels >= 1 && f.channels <= kMaxChannels && f.rate > 0 &&
         f.rate <= kMaxRate && f.blockAlign == f.channels * (f.bits / 8);
}

}  // namespace

std::string CheckWav(const std::uint8_t* file, std::size_t size) {
  if (size < 12) return "not a WAV file";
  const std::string_view tag(reinterpret_cast<const char*>(file), 4);
  const std::string_view wave(reinterpret_cast<const char*>(file + 8), 4);
  if (tag != "RIFF" || wave != "WAVE") return "not a WAV file";
  // The RIFF size leaves out its own first 8 bytes: a 44-byte file must say 36. Adding in 64 bits
  // keeps a size near 4 GiB from wrapping round.
  if (std::uint64_t{U32(file + 4)} + 8 != size) return "the file is cut short or padded";
  std::optional<Format> format;
  std::uint64_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so they end the walk.
  while (at + 8 <= size) {
    const std::string_view id(reinterpret_cast<const char*>(file + at), 4);
    const std::uint64_t length = U32(file + at + 4);
    const std::uint64_t body = at + 8;
    if (body + length > size) return "a chunk runs past the end of the file";
    if (id == "fmt ") {
      if (length < kFormatBytes) return "the format chunk is too short";
      const std::uint8_t* f = file + body;
      format = Format{U16(&f[0]), U16(&f[2]), U32(&f[4]), U16(&f[12]), U16(&f[14])};
      if (!Usable(*format)) return "not plain PCM samples";
    } else if (id == "data") {
      if (!format) return "no format before the samples";
      if (length == 0 || length % format->blockAlign != 0) return "no whole sample frames";
      return "";
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1u);
  }
  return "no samples";
}

std::string CheckWavFile(const std::string& path) {
  std::vector<std::uint8_t> file;
  if (std::string problem = ReadAssetFile(path, &file); !problem.empty()) return problem;
  return CheckWav(file.data(), file.size());
}

bool HasWavName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ending = path.substr(path.size() - 4);
  // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes.
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".wav";
}

}  // namespace platform::sdl
