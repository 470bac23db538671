/*
 * Judges the pixel data of a PNG in memory without building a picture from it. CheckPixelStream
 * drives the steps: ReadHeader gathers the chunks into a Header, PaletteAndAlphaProblem applies
 * the palette rules, PassesOf sizes the passes, and the joined stream is inflated into a buffer of
 * exactly the size they need. Palette pictures go on to CheckIndices, which unfilters that buffer
 * in place. Each step relies on what the earlier ones refused, so their order matters. Only the
 * inflater outlives a call, one for each thread.
 */
#include "platform/sdl/render/png_pixel_stream.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/sdl/render/png_chunk.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_row_filter.h"

namespace platform::sdl {

namespace {

using png::BigEndian;
using png::kChunkFrame;
using png::kHeaderLength;
using png::kSignatureSize;

constexpr std::uint8_t kPalette = 3;

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned depth = 0;
  std::uint8_t colourType = 0;
  bool interlaced = false;
  std::size_t paletteEntries = 0;
  std::size_t paletteChunks = 0;
  // Kept beside paletteEntries because dividing by 3 drops the remainder: 10 bytes count as 3
  // entries, and only this length shows the odd byte.
  std::size_t paletteBytes = 0;
  std::size_t alphaChunks = 0;
  std::size_t alphaBytes = 0;
  bool alphaBeforePalette = false;
  std::vector<std::uint8_t> stream;  // the first run of pixel chunks, joined
};

// Bits of one pixel, or 0 for a colour type and depth PNG does not have.
unsigned BitsPerPixel(std::uint8_t colourType, unsigned depth) {
  const auto allowed = [depth](std::initializer_list<unsigned> depths) {
    for (unsigned d : depths) {
      if (d == depth) return true;
    }
    return false;
  };
  switch (colourType) {
    case 0:
      return allowed({1, 2, 4, 8, 16}) ? depth : 0;
    case 2:
      return allowed({8, 16}) ? 3 * depth : 0;
    case kPalette:
      return allowed({1, 2, 4, 8}) ? depth : 0;
    case 4:
      return allowed({8, 16}) ? 2 * depth : 0;
    case 6:
      return allowed({8, 16}) ? 4 * depth : 0;
    default:
      return 0;
  }
}

// The chunks up to the end of the first run of pixel chunks; false when the header is not one
// to judge here (the reader refuses it).
bool ReadHeader(const std::uint8_t* bytes, std::size_t size, Header* header) {
  std::size_t at = kSignatureSize;
  while (size >= at + kChunkFrame) {
    const std::uint32_t length = BigEndian(bytes + at);
    // The loop condition keeps this subtraction from wrapping below zero; the test keeps the
    // chunk's data and the next `at` within the buffer.
    if (length > size - at - kChunkFrame) return false;
    const std::uint8_t* type = bytes + at + 4;
    const std::uint8_t* data = type + 4;
    const bool pixels = std::memcmp(type, "IDAT", 4) == 0;
    if (at == kSignatureSize) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != kHeaderLength) return false;
      header->width = BigEndian(data);
      header->height = BigEndian(data + 4);
      header->depth = data[8];
      header->colourType = data[9];
      header->interlaced = data[12] == 1;
      if (data[10] != 0 || data[11] != 0 || data[12] > 1) return false;
    } else if (pixels) {
      header->stream.insert(header->stream.end(), data, data + length);
    } else if (!header->stream.empty()) {
      // The run counts as begun once it has given a byte, so empty pixel chunks before it do not
      // end the walk. A palette after the run is not counted.
      break;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      ++header->paletteChunks;
      header->paletteBytes = length;
      header->paletteEntries = length / 3;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      ++header->alphaChunks;
      header->alphaBytes = length;
      header->alphaBeforePalette = header->paletteChunks == 0;
    }
    at += kChunkFrame + length;
  }
  const auto fits = [](std::uint32_t side) {
    // Compared as unsigned, so a side of 2^31 or more is refused instead of turning negative. The
    // limit also bounds the buffer CheckPixelStream allocates.
    return side > 0 && side <= static_cast<std::uint32_t>(kMaxPictureSide);
  };
  return BitsPerPixel(header->colourType, header->depth) > 0 && fits(header->width) &&
         fits(header->height) && !header->stream.empty() &&
         (header->colourType != kPalette || header->paletteEntries > 0);
}

// Palettes and transparency that libpng and stb_image read differently (one ignores what the
// other refuses or uses), none of which the game writes: refused, as by the common kinds' reader.
std::string PaletteAndAlphaProblem(const Header& h) {
  const bool palette = h.colourType == kPalette;
  const bool grey = h.colourType == 0 || h.colourType == 4;
  const bool ownAlpha = h.colourType == 4 || h.colourType == 6;
  if (h.paletteChunks > 1) return "two palettes";
  if (h.paletteChunks == 1) {
    if (grey) return "a palette in a grey picture";
    if (h.paletteBytes == 0 || h.paletteBytes % 3 != 0 || h.paletteEntries > 256) {
      return "a palette of part of an entry or of too many";
    }
    // At depth 2 the highest index is 3, so a fifth entry is refused.
    if (palette && h.paletteEntries > (std::size_t{1} << h.depth)) {
      return "more palette entries than the depth can index";
    }
  }
  if (h.alphaChunks > 1) return "two transparency chunks";
  if (h.alphaChunks == 1) {
    if (ownAlpha) return "transparency in a picture with alpha";
    const std::size_t wanted = h.colourType == 0 ? 2 : 6;
    if (!palette && h.alphaBytes != wanted) return "a transparent colour of the wrong size";
    if (palette && (h.alphaBeforePalette || h.alphaBytes == 0 || h.alphaBytes > h.paletteEntries)) {
      return "transparency that does not fit the palette";
    }
  }
  return "";
}

// A pass of the picture: every row of it, or one of Adam7's seven.
struct Pass {
  std::size_t width = 0;
  std::size_t height = 0;
};

std::vector<Pass> PassesOf(const Header& header) {
  if (!header.interlaced) return {{header.width, header.height}};
  struct Grid {
    std::size_t x0, y0, dx, dy;
  };
  static constexpr std::array<Grid, 7> kAdam7{{{0, 0, 8, 8},
                                               {4, 0, 8, 8},
                                               {0, 4, 4, 8},
                                               {2, 0, 4, 4},
                                               {0, 2, 2, 4},
                                               {1, 0, 2, 2},
                                               {0, 1, 1, 2}}};
  std::vector<Pass> passes;
  for (const Grid& g : kAdam7) {
    // Columns from x0 in steps of dx, rounded up: width 5 with x0 = 4 and dx = 8 gives (5 - 4 + 7)
    // / 8 = 1. Width 4 must be tested first, as a width below x0 would wrap the unsigned
    // subtraction.
    const std::size_t w = header.width > g.x0 ? (header.width - g.x0 + g.dx - 1) / g.dx : 0;
    const std::size_t h = header.height > g.y0 ? (header.height - g.y0 + g.dy - 1) / g.dy : 0;
    // An empty pass has no rows in the stream, not even filter bytes; keeping one could make the
    // expected size too large.
    if (w > 0 && h > 0) passes.push_back({w, h});
  }
  return passes;
}

std::size_t RowBytes(std::size_t width, unsigned bitsPerPixel) {
  // Rows end on a whole byte: 5 pixels of 4 bits are 20 bits, so 3 bytes.
  return (width * bitsPerPixel + 7) / 8;
}

// The indices of every row, unfiltered, must name entries of the palette.
std::string CheckIndices(const Header& header, const std::vector<Pass>& passes,
                         std::uint8_t* rows) {
  const unsigned depth = header.depth;
  const unsigned mask = (1u << depth) - 1;
  for (const Pass& pass : passes) {
    const std::size_t rowBytes = RowBytes(pass.width, depth);
    // Filtering starts afresh in each pass, so its first row is undone against zeros and not
    // against the last row of the pass before.
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* above = zeros.data();
    for (std::size_t y = 0; y < pass.height; ++y, rows += 1 + rowBytes) {
      // The pixel size is 1 byte because palette pixels take at most 8 bits, and PNG filters count
      // smaller pixels as one byte.
      if (!UnfilterRow(rows[0], rows + 1, above, rowBytes, 1)) {
        return "a row filter of unknown type " + std::to_string(rows[0]);
      }
      above = rows + 1;
      for (std::size_t x = 0; x < pass.width; ++x) {
        const std::size_t bit = x * depth;
        // The leftmost pixel sits in the high bits. At depth 2, x = 5 starts at bit 10: the second
        // byte, shifted right by 8 - 2 - 2 = 4. Padding bits after the last pixel are not looked
        // at.
        const unsigned index = (rows[1 + bit / 8] >> (8 - depth - bit % 8)) & mask;
        if (index >= header.paletteEntries) return "a palette index beyond the palette";
      }
    }
  }
  return "";
}

}  // namespace

libdeflate_decompressor* ThisThreadsInflater() {
  struct Deleter {
    void operator()(libdeflate_decompressor* inflater) const {
      libdeflate_free_decompressor(inflater);
    }
  };
  // Made at a thread's first call and freed when the thread ends, so callers must not free it. A
  // failed allocation stays null for that thread.
  thread_local const std::unique_ptr<libdeflate_decompressor, Deleter> inflater(
      libdeflate_alloc_decompressor());
  return inflater.get();
}

std::string CheckPixelStream(const std::uint8_t* bytes, std::size_t size) {
  Header header;
  if (!ReadHeader(bytes, size, &header)) return "";
  if (std::string problem = PaletteAndAlphaProblem(header); !problem.empty()) return problem;
  const unsigned bits = BitsPerPixel(header.colourType, header.depth);
  const std::vector<Pass> passes = PassesOf(header);
  std::size_t expected = 0;
  // Each row has a filter byte before its data: 3 rows of 5 pixels at 4 bits take 3 * (1 + 3) = 12
  // bytes.
  for (const Pass& pass : passes) expected += pass.height * (1 + RowBytes(pass.width, bits));
  libdeflate_decompressor* inflater = ThisThreadsInflater();
  if (!inflater) return "out of memory for the decoder";
  std::unique_ptr<std::uint8_t[]> rows;
  try {
    rows.reset(new std::uint8_t[expected]);  // filled by the stream
  } catch (const std::bad_alloc&) {
    return "no memory for the pixel data";
  }
  std::size_t produced = 0;
  switch (libdeflate_zlib_decompress(inflater, header.stream.data(), header.stream.size(),
                                     rows.get(), expected, &produced)) {
    case LIBDEFLATE_SUCCESS:
      // Given `produced`, libdeflate reports a short output as success, so the length is compared
      // here. CheckIndices reads all the expected bytes and depends on this.
      if (produced != expected) return "the pixel data is cut short";
      break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      return "more pixel data than the picture holds";
    default:
      return "pixel data that cannot be inflated";
  }
  if (header.colourType == kPalette) return CheckIndices(header, passes, rows.get());
  return "";
}

}  // namespace platform::sdl
