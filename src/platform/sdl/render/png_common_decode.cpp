#include <libdeflate.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/render/png_chunk.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"
#include "platform/sdl/render/png_pixel_stream.h"
#include "platform/sdl/render/png_row_filter.h"

// zlib's inflate was most of the time libpng took over the game's large backgrounds; libdeflate
// inflates the whole pixel stream at once, several times faster, and the row filters are undone
// here. Only what the game's pictures use is read this way; libpng keeps every other kind, so
// that a file this reader takes gives the same pixels either way.

namespace platform::sdl {

namespace {

using png::BigEndian;
using png::kChunkFrame;
using png::kHeaderLength;
using png::kSignatureSize;

constexpr std::size_t kMaxPaletteEntries = 256;

enum ColourType : std::uint8_t {
  kGrey = 0,
  kRgb = 2,
  kPalette = 3,
  kGreyAlpha = 4,
  kRgba = 6,
};

// What the chunks before the pixels say, and where the compressed pixels lie.
struct Layout {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t colourType = 0;
  std::size_t channels = 0;
  std::span<const std::uint8_t> palette;  // RGB triples
  std::span<const std::uint8_t> alpha;    // one byte for each of the first palette entries
  std::vector<std::span<const std::uint8_t>> pixelChunks;
};

bool Is(const std::uint8_t* type, const char* name) {
  return std::memcmp(type, name, 4) == 0;
}

std::size_t ChannelsOf(std::uint8_t colourType) {
  switch (colourType) {
    case kGrey:
    case kPalette:
      return 1;
    case kGreyAlpha:
      return 2;
    case kRgb:
      return 3;
    case kRgba:
      return 4;
    default:
      return 0;
  }
}

bool TakeHeader(std::span<const std::uint8_t> data, Layout* layout) {
  if (data.size() != kHeaderLength) return false;
  const std::uint8_t depth = data[8];
  const bool plain = data[10] == 0 && data[11] == 0 && data[12] == 0;  // deflate, filters, rows
  layout->width = BigEndian(data.data());
  layout->height = BigEndian(data.data() + 4);
  layout->colourType = data[9];
  layout->channels = ChannelsOf(layout->colourType);
  const auto fits = [](std::uint32_t side) {
    return side > 0 && side <= static_cast<std::uint32_t>(kMaxPictureSide);
  };
  return depth == 8 && plain && layout->channels > 0 && fits(layout->width) && fits(layout->height);
}

// A palette once, for a palette picture only, of 1 to 256 whole entries: anything else is
// libpng's to judge.
bool TakePalette(std::span<const std::uint8_t> data, Layout* layout) {
  if (layout->colourType != kPalette || !layout->palette.empty()) return false;
  if (data.empty() || data.size() % 3 != 0 || data.size() > 3 * kMaxPaletteEntries) return false;
  layout->palette = data;
  return true;
}

// Transparency once, after the palette, for at most its entries. A transparent colour of an RGB
// or grey picture is left to libpng.
bool TakeAlpha(std::span<const std::uint8_t> data, Layout* layout) {
  if (layout->colourType != kPalette || layout->palette.empty() || !layout->alpha.empty()) {
    return false;
  }
  if (data.empty() || data.size() > layout->palette.size() / 3) return false;
  layout->alpha = data;
  return true;
}

// libpng refuses a chunk whose type is not four letters; such a file is left to it.
bool TypeIsLetters(const std::uint8_t* type) {
  for (int i = 0; i < 4; ++i) {
    const auto letter = static_cast<std::uint8_t>(type[i] | 0x20);
    if (letter < 'a' || letter > 'z') return false;
  }
  return true;
}

// False when the file is not one this reader takes. libpng reads nothing after the first run of
// pixel chunks, and neither does this.
bool ReadLayout(const std::uint8_t* bytes, std::size_t size, Layout* layout) {
  if (size < kSignatureSize) return false;
  std::size_t at = kSignatureSize;
  bool headerRead = false;
  while (size - at >= kChunkFrame) {
    const std::uint32_t length = BigEndian(bytes + at);
    if (length > size - at - kChunkFrame) return false;
    const std::uint8_t* type = bytes + at + 4;
    const std::span<const std::uint8_t> data(type + 4, length);
    const bool pixels = Is(type, "IDAT");
    if (!headerRead) {
      if (!Is(type, "IHDR") || !TakeHeader(data, layout)) return false;
      headerRead = true;
    } else if (!pixels && !layout->pixelChunks.empty()) {
      break;
    } else if (!TypeIsLetters(type)) {
      return false;
    } else if (pixels) {
      layout->pixelChunks.push_back(data);
    } else if (Is(type, "PLTE")) {
      if (!TakePalette(data, layout)) return false;
    } else if (Is(type, "tRNS")) {
      if (!TakeAlpha(data, layout)) return false;
    } else if ((type[0] & 0x20) == 0) {
      // A critical chunk: a second header, the end before any pixels, or one unknown here.
      return false;
    }
    at += kChunkFrame + length;
  }
  return !layout->pixelChunks.empty() &&
         (layout->colourType != kPalette || !layout->palette.empty());
}

// The pixel chunks as one stream: most files have a single chunk, read where it lies.
std::span<const std::uint8_t> PixelStream(const Layout& layout, std::vector<std::uint8_t>* joined) {
  if (layout.pixelChunks.size() == 1) return layout.pixelChunks.front();
  std::size_t total = 0;
  for (const auto& chunk : layout.pixelChunks) total += chunk.size();
  joined->reserve(total);
  for (const auto& chunk : layout.pixelChunks)
    joined->insert(joined->end(), chunk.begin(), chunk.end());
  return *joined;
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// One unfiltered row of samples to ARGB8888 in the machine's byte order, from its last pixel
// back: the rows may lie in the picture's own pixels, ahead of the ARGB they become (see
// DecodeCommonPng), and each pixel is read before its ARGB is written.
struct GreyRow {
  bool operator()(const std::uint8_t* in, std::uint32_t* out, std::size_t width) const {
    for (std::size_t x = width; x-- > 0;) out[x] = kOpaque | (in[x] * 0x010101u);
    return true;
  }
};

struct GreyAlphaRow {
  bool operator()(const std::uint8_t* in, std::uint32_t* out, std::size_t width) const {
    for (std::size_t x = width; x-- > 0;) {
      out[x] = (std::uint32_t{in[2 * x + 1]} << 24) | (in[2 * x] * 0x010101u);
    }
    return true;
  }
};

// The large backgrounds are RGB: a pixel is read as one 4-byte word (its three bytes and the
// next pixel's first, which the byte swap's shift drops) and turned with one byte swap; the
// row's last pixel on its own, so that nothing past the row is read.
struct RgbRow {
  bool operator()(const std::uint8_t* in, std::uint32_t* out, std::size_t width) const {
    std::size_t x = width - 1;
    out[x] = Argb(0xFF, in[3 * x], in[3 * x + 1], in[3 * x + 2]);
    while (x-- > 0) {
      if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
        std::memcpy(&word, in + 3 * x, sizeof word);
        out[x] = kOpaque | (__builtin_bswap32(word) >> 8);
      } else {
        out[x] = Argb(0xFF, in[3 * x], in[3 * x + 1], in[3 * x + 2]);
      }
    }
    return true;
  }
};

// An RGBA pixel read as a word is ARGB with its red and blue bytes swapped: masks and shifts the
// compiler can do for several pixels at once.
struct RgbaRow {
  bool operator()(const std::uint8_t* in, std::uint32_t* out, std::size_t width) const {
    for (std::size_t x = width; x-- > 0;) {
      if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t word;
        std::memcpy(&word, in + 4 * x, sizeof word);
        out[x] = (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
      } else {
        out[x] = Argb(in[4 * x + 3], in[4 * x], in[4 * x + 1], in[4 * x + 2]);
      }
    }
    return true;
  }
};

struct PaletteRow {
  std::array<std::uint32_t, kMaxPaletteEntries> colours{};
  std::size_t entries = 0;

  explicit PaletteRow(const Layout& layout) : entries(layout.palette.size() / 3) {
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* rgb = &layout.palette[3 * i];
      const std::uint32_t alpha = i < layout.alpha.size() ? layout.alpha[i] : 0xFF;
      colours[i] = Argb(alpha, rgb[0], rgb[1], rgb[2]);
    }
  }
  bool operator()(const std::uint8_t* in, std::uint32_t* out, std::size_t width) const {
    std::uint8_t highest = 0;
    for (std::size_t x = 0; x < width; ++x) highest = in[x] > highest ? in[x] : highest;
    if (highest >= entries) return false;
    for (std::size_t x = width; x-- > 0;) out[x] = colours[in[x]];
    return true;
  }
};

CommonPng Refuse(std::string* problem, std::string what) {
  *problem = std::move(what);
  return CommonPng::Refused;
}

// Every row is unfiltered in place, top first (each against the one above it), then turned to
// ARGB, bottom first.
template <std::size_t Bpp, typename ToArgb>
CommonPng WriteRows(const Layout& layout, std::uint8_t* rows, const ToArgb& toArgb,
                    SDL_Surface* surface, std::string* problem) {
  const std::size_t rowBytes = std::size_t{layout.width} * Bpp;
  const std::size_t stride = 1 + rowBytes;
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  const std::uint8_t* above = zeros.data();
  for (std::uint32_t y = 0; y < layout.height; ++y) {
    std::uint8_t* row = rows + std::size_t{y} * stride;
    if (!UnfilterRow(row[0], row + 1, above, rowBytes, Bpp)) {
      return Refuse(problem, "a row filter of unknown type " + std::to_string(row[0]));
    }
    above = row + 1;
  }
  auto* out = static_cast<std::uint8_t*>(surface->pixels);
  for (std::uint32_t y = layout.height; y-- > 0;) {
    auto* argb =
        reinterpret_cast<std::uint32_t*>(out + std::size_t{y} * std::size_t(surface->pitch));
    if (!toArgb(rows + std::size_t{y} * stride + 1, argb, layout.width)) {
      return Refuse(problem, "a palette index beyond the palette");
    }
  }
  return CommonPng::Decoded;
}

CommonPng WriteRowsOfKind(const Layout& layout, std::uint8_t* rows, SDL_Surface* surface,
                          std::string* problem) {
  switch (layout.colourType) {
    case kGrey:
      return WriteRows<1>(layout, rows, GreyRow{}, surface, problem);
    case kGreyAlpha:
      return WriteRows<2>(layout, rows, GreyAlphaRow{}, surface, problem);
    case kRgb:
      return WriteRows<3>(layout, rows, RgbRow{}, surface, problem);
    case kRgba:
      return WriteRows<4>(layout, rows, RgbaRow{}, surface, problem);
    default:
      return WriteRows<1>(layout, rows, PaletteRow(layout), surface, problem);
  }
}

}  // namespace

CommonPng DecodeCommonPng(const std::uint8_t* bytes, std::size_t size, SurfacePtr* pixels,
                          std::string* problem) {
  Layout layout;
  if (!ReadLayout(bytes, size, &layout)) return CommonPng::NotItsKind;
  libdeflate_decompressor* inflater = ThisThreadsInflater();
  if (!inflater) return Refuse(problem, "out of memory for the decoder");
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(layout.width),
                                                    static_cast<int>(layout.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return Refuse(problem, std::string("no memory for the pixels: ") + SDL_GetError());

  // Every row with its filter byte: the stream must fill exactly this. With fewer than four
  // bytes a pixel the rows fit in the picture's own pixels, and each pixel's ARGB starts at most
  // one byte (a filter byte, used by then) before its samples: turned from the last pixel back,
  // no ARGB lands on samples still to be read, and no buffer as large as the picture is taken
  // beside it (the backgrounds are RGB). RGBA rows are longer than their ARGB: a buffer of their
  // own.
  const std::size_t expected = std::size_t{layout.height} * (1 + layout.width * layout.channels);
  const auto pitch = static_cast<std::size_t>(surface->pitch);
  std::unique_ptr<std::uint8_t[]> ownRows;
  std::uint8_t* rows = static_cast<std::uint8_t*>(surface->pixels);
  if (layout.channels == 4 || pitch != 4 * std::size_t{layout.width}) {
    try {
      // Not zeroed: the stream fills every byte. (The browser's libc++ has no
      // make_unique_for_overwrite.)
      ownRows.reset(new std::uint8_t[expected]);
    } catch (const std::bad_alloc&) {
      return Refuse(problem, "no memory for the pixel data");
    }
    rows = ownRows.get();
  }
  std::vector<std::uint8_t> joined;
  const std::span<const std::uint8_t> stream = PixelStream(layout, &joined);
  std::size_t produced = 0;
  switch (libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), rows, expected,
                                     &produced)) {
    case LIBDEFLATE_SUCCESS:
      if (produced != expected) return Refuse(problem, "the pixel data is cut short");
      break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      return Refuse(problem, "more pixel data than the picture holds");
    default:
      return Refuse(problem, "pixel data that cannot be inflated");
  }
  const CommonPng result = WriteRowsOfKind(layout, rows, surface.get(), problem);
  if (result == CommonPng::Decoded) *pixels = std::move(surface);
  return result;
}

}  // namespace platform::sdl
