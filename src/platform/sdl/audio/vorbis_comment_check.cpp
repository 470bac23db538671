// Built with the stb_vorbis decoder only (the browser, and the desktop's tests).
#if defined(__EMSCRIPTEN__) || defined(RUNGS_STB_VORBIS)

#include "platform/sdl/audio/vorbis_comment_check.h"

#include <cstring>
#include <optional>
#include <vector>

namespace platform::sdl {

namespace {

constexpr std::size_t kPageHeader = 27;
// Far above any tag a sound carries; it keeps what stb_vorbis allocates for them small.
constexpr std::size_t kMaxCommentBytes = std::size_t{256} << 10;
// The packet type and "vorbis".
constexpr std::size_t kPacketStart = 7;

std::uint32_t U32(const std::vector<std::uint8_t>& p, std::size_t at) {
  return std::uint32_t{p[at]} | (std::uint32_t{p[at + 1]} << 8) | (std::uint32_t{p[at + 2]} << 16) |
         (std::uint32_t{p[at + 3]} << 24);
}

// The stream's second packet, gathered across the pages it spans; nothing when the file ends
// first, a page is damaged, or it is too long.
std::optional<std::vector<std::uint8_t>> SecondPacket(const std::uint8_t* bytes, std::size_t size) {
  std::vector<std::uint8_t> packet;
  int packets = 0;
  for (std::size_t at = 0; at + kPageHeader <= size;) {
    if (std::memcmp(bytes + at, "OggS", 4) != 0) return std::nullopt;
    const std::size_t segments = bytes[at + 26];
    const std::uint8_t* lacing = bytes + at + kPageHeader;
    std::size_t body = at + kPageHeader + segments;
    if (body > size) return std::nullopt;
    for (std::size_t s = 0; s < segments; ++s) {
      const std::size_t length = lacing[s];
      if (body + length > size) return std::nullopt;
      if (packets == 1) {
        if (packet.size() + length > kMaxCommentBytes) return std::nullopt;
        packet.insert(packet.end(), bytes + body, bytes + body + length);
      }
      body += length;
      if (length < 255 && ++packets == 2) return packet;
    }
    at = body;
  }
  return std::nullopt;
}

}  // namespace

std::string CheckVorbisComments(const std::uint8_t* bytes, std::size_t size) {
  const std::optional<std::vector<std::uint8_t>> packet = SecondPacket(bytes, size);
  if (!packet) return "its comment header is cut short or too long";
  const std::vector<std::uint8_t>& p = *packet;
  // Each length is checked against what is left before it is stepped over.
  std::size_t at = kPacketStart;
  const auto fits = [&p, &at](std::uint64_t length) { return at + length <= p.size(); };
  if (!fits(4)) return "its comment header is damaged";
  const std::uint32_t vendor = U32(p, at);
  at += 4;
  if (!fits(std::uint64_t{vendor} + 4)) return "its comment header is damaged";
  at += vendor;
  const std::uint32_t count = U32(p, at);
  at += 4;
  for (std::uint32_t c = 0; c < count; ++c) {
    if (!fits(4)) return "its comment header is damaged";
    const std::uint32_t length = U32(p, at);
    at += 4;
    if (!fits(length)) return "its comment header is damaged";
    at += length;
  }
  // The framing bit ends it.
  if (!fits(1)) return "its comment header is damaged";
  return "";
}

}  // namespace platform::sdl

#endif  // defined(__EMSCRIPTEN__) || defined(RUNGS_STB_VORBIS)
