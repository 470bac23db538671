// The PNG decoders behind the check, the desktop's and the browser's: any file the check passes
// decodes to a picture of the size the check read, or gives a one-line reason, and a file both
// decode gives the same pixels in both. Every checksum is set right first, the pixel
// stream's own and then every chunk's, so that the mutations reach the decoder (and its row
// filters) instead of stopping at the check or at the stream's end.
#include <SDL.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"

namespace {

// Larger pictures only cost memory and time per run; the decoder's limit has its own test.
constexpr std::int64_t kMaxPixels = 1 << 20;

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

bool IsPixelChunk(const std::uint8_t* type) {
  return type[0] == 'I' && type[1] == 'D' && type[2] == 'A' && type[3] == 'T';
}

// Where the bytes of the first run of IDAT chunks lie in the file, in order.
std::vector<std::size_t> PixelStreamOffsets(const std::vector<std::uint8_t>& file) {
  std::vector<std::size_t> offsets;
  std::size_t at = 8;
  while (file.size() >= at + 12) {
    const std::uint32_t length = BigEndian(&file[at]);
    if (length > file.size() - at - 12) break;
    if (IsPixelChunk(&file[at + 4])) {
      for (std::size_t i = 0; i < length; ++i) offsets.push_back(at + 8 + i);
    } else if (!offsets.empty()) {
      break;
    }
    at += std::size_t{length} + 12;
  }
  return offsets;
}

// When the pixel stream inflates to its end, the Adler-32 after it is made that of its bytes.
void SetStreamChecksum(std::vector<std::uint8_t>* file) {
  const std::vector<std::size_t> offsets = PixelStreamOffsets(*file);
  if (offsets.size() < 6) return;
  std::vector<std::uint8_t> stream;
  for (std::size_t at : offsets) stream.push_back((*file)[at]);
  // Room for the largest picture run here, rows and filter bytes.
  static std::vector<std::uint8_t> out(static_cast<std::size_t>(5 * kMaxPixels));
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return;
  z.next_in = stream.data() + 2;
  z.avail_in = static_cast<uInt>(stream.size() - 2);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  const std::size_t end = 2 + (stream.size() - 2 - z.avail_in);
  const uLong adler = adler32(adler32(0, nullptr, 0), out.data(), static_cast<uInt>(z.total_out));
  inflateEnd(&z);
  if (status != Z_STREAM_END || stream.size() - end < 4) return;
  for (int i = 0; i < 4; ++i) {
    (*file)[offsets[end + static_cast<std::size_t>(i)]] =
        static_cast<std::uint8_t>(adler >> (24 - 8 * i));
  }
}

void SetChecksums(std::vector<std::uint8_t>* file) {
  SetStreamChecksum(file);
  std::size_t at = 8;
  while (file->size() >= at + 12) {
    const std::uint32_t length = BigEndian(&(*file)[at]);
    if (length > file->size() - at - 12) return;
    std::uint8_t* type = &(*file)[at + 4];
    const uLong crc = crc32(0, type, static_cast<uInt>(length + 4));
    std::uint8_t* out = type + 4 + length;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += std::size_t{length} + 12;
  }
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (int y = 0; y < a.h; ++y) {
    const auto* rowA = static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch;
    const auto* rowB = static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch;
    if (std::memcmp(rowA, rowB, 4 * static_cast<std::size_t>(a.w)) != 0) return false;
  }
  return true;
}

// A file the common kinds' reader decodes, libpng decodes to the same pixels. (The reader
// refuses a few files libpng reads: data left over, an index beyond the palette.)
void CompareWithLibpng(const std::vector<std::uint8_t>& file) {
  platform::sdl::SurfacePtr ours;
  std::string problem;
  if (platform::sdl::DecodeCommonPng(file.data(), file.size(), &ours, &problem) !=
      platform::sdl::CommonPng::Decoded) {
    return;
  }
  const platform::sdl::SurfacePtr libpngs =
      platform::sdl::DecodePngWithLibpng(file.data(), file.size(), &problem);
  if (!libpngs || !SamePixels(*ours, *libpngs)) std::abort();
}

// A picture of the size the check read, or a one-line reason.
void ExpectPictureOrOneLine(const platform::sdl::SurfacePtr& pixels, const std::string& problem,
                            int width, int height) {
  if (pixels && (pixels->w != width || pixels->h != height || !problem.empty())) std::abort();
  if (!pixels && (problem.empty() || problem.find('\n') != std::string::npos)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  SetChecksums(&file);
  int width = 0, height = 0;
  if (!platform::sdl::CheckPng(file.data(), file.size(), &width, &height).empty()) return 0;
  if (std::int64_t{width} * height > kMaxPixels) return 0;
  std::string problem;
  const platform::sdl::SurfacePtr pixels =
      platform::sdl::DecodePng(file.data(), file.size(), &problem);
  ExpectPictureOrOneLine(pixels, problem, width, height);
  std::string inBrowser;
  const platform::sdl::SurfacePtr browsers = platform::sdl::DecodePngWith(
      platform::sdl::DecodePngWithStb, file.data(), file.size(), &inBrowser);
  ExpectPictureOrOneLine(browsers, inBrowser, width, height);
  if (pixels && browsers && !SamePixels(*pixels, *browsers)) std::abort();
  CompareWithLibpng(file);
  return 0;
}
