// The desktop reads the common kinds of PNG file with its own reader (libdeflate and its own row
// filters) and leaves every other kind to libpng: a file the reader takes gives the very pixels
// libpng gives, and a damaged one a quiet line.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"
#include "sdl_png_pixels.h"
#include "support/png_chunk_writer.h"

namespace platform::sdl {
namespace {

using test_support::PngChunkWriter;

// Builds small PNG files in memory and checks what DecodeCommonPng does with them: take the file,
// leave it to libpng, or refuse it. The helpers below make filtered rows, palettes and alpha
// tables, and the chunk writer wraps them into a file. One test compares the pixels taken with
// libpng's, one expects NotItsKind and then follows the file through DecodePng, and one damages
// the pixel data and expects Refused. Each file must first pass CheckPng, so the answer tested is
// the decoder's and not the file check's.
enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// Grey and palette pictures share the default: one sample a pixel. At 8 bits a sample, the channel
// count is also the bytes per pixel, so a row is 1 + width * channels bytes with its filter byte.
std::size_t ChannelsOf(std::uint8_t colourType) {
  switch (colourType) {
    case kGreyAlpha:
      return 2;
    case kRgb:
      return 3;
    case kRgba:
      return 4;
    default:
      return 1;
  }
}

// Filtered rows of samples: any bytes are a valid filtered row, so the rows are pseudo-random,
// each led by its filter type. Bytes below `spread` only: a small spread gives smooth rows, where
// the Paeth predictor's ties are common.
std::vector<std::uint8_t> FilteredRows(std::uint32_t width, std::uint32_t height,
                                       std::size_t channels, unsigned spread,
                                       const std::vector<std::uint8_t>& filters) {
  std::vector<std::uint8_t> raw;
  // Seeded from the size alone, so a failing picture comes out the same on every run. The
  // arithmetic is unsigned and wraps.
  std::uint32_t state = 12345u + width * 31u + height;
  for (std::uint32_t y = 0; y < height; ++y) {
    // The list of filters repeats down the rows and must not be empty, or the modulo divides by
    // zero.
    raw.push_back(filters[y % filters.size()]);
    for (std::size_t i = 0; i < width * channels; ++i) {
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short periods, so the sample comes from bit
      // 16 up. A spread of 256 allows any byte, one of 3 only 0, 1 and 2.
      raw.push_back(static_cast<std::uint8_t>((state >> 16) % spread));
    }
  }
  return raw;
}

// Green is 255 - i, so no two of up to 256 entries share a colour and a wrong index shows as a
// wrong pixel. Red and blue wrap at 256: entry 0 is (1, 255, 100).
std::vector<std::uint8_t> Palette(std::size_t entries) {
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i < entries; ++i) {
    rgb.insert(rgb.end(), {static_cast<std::uint8_t>(i * 7 + 1), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 13 + 100)});
  }
  return rgb;
}

// Entry 0 is fully transparent, entry 1 has alpha 37, and entry 7 wraps from 259 to 3.
std::vector<std::uint8_t> Alphas(std::size_t entries) {
  std::vector<std::uint8_t> alpha;
  for (std::size_t i = 0; i < entries; ++i) alpha.push_back(static_cast<std::uint8_t>(i * 37));
  return alpha;
}

struct Picture {
  std::string name;
  std::uint8_t colourType;
  std::uint32_t width, height;
  // Rows as they stand before compression, each led by its filter byte; Encode neither filters nor
  // checks them.
  std::vector<std::uint8_t> raw;
  std::size_t paletteEntries = 0;
  std::size_t alphaEntries = 0;
  std::size_t pixelChunks = 1;      // the zlib stream split in this many IDAT chunks
  bool otherChunks = false;         // text and gamma chunks around the pixels
  std::size_t bytesPastStream = 0;  // in the last IDAT chunk, after the zlib stream
};

// Chunk order matters here: PNG wants gAMA before the palette, and tRNS after the palette but
// before the pixels. An entry count of zero leaves its chunk out.
std::vector<std::uint8_t> Encode(const Picture& p) {
  PngChunkWriter w;
  w.Header(p.width, p.height, 8, p.colourType);
  if (p.otherChunks) {
    w.Chunk("gAMA", {0, 0, 0xB1, 0x8F});
    w.Chunk("tEXt", {'a', 0, 'b'});
  }
  if (p.paletteEntries > 0) w.Chunk("PLTE", Palette(p.paletteEntries));
  if (p.alphaEntries > 0) w.Chunk("tRNS", Alphas(p.alphaEntries));
  std::vector<std::uint8_t> stream = PngChunkWriter::Compressed(p.raw);
  // Added before the split, so the extra bytes follow the stream's checksum instead of standing in
  // a chunk of their own.
  stream.resize(stream.size() + p.bytesPastStream, 0xAB);
  // Rounded up so that the pieces cover the whole stream, with the ends clamped below. Ten bytes
  // in four chunks go as 3, 3, 3 and 1; eight go as 3, 3, 2 and an empty chunk.
  const std::size_t piece = stream.size() / p.pixelChunks + 1;
  for (std::size_t i = 0; i < p.pixelChunks; ++i) {
    const std::size_t from = std::min(stream.size(), i * piece);
    const std::size_t to = std::min(stream.size(), from + piece);
    w.Chunk("IDAT", std::vector<std::uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(from),
                                              stream.begin() + static_cast<std::ptrdiff_t>(to)));
  }
  if (p.otherChunks) w.Chunk("tEXt", {'c', 0, 'd'});
  return w.End();
}

// Gives 5 types * 4 sizes * 2 spreads * 5 first filters = 200 pictures, then four small palettes
// and two with unusual pixel chunks.
std::vector<Picture> PicturesTheReaderTakes() {
  std::vector<Picture> pictures;
  struct Size {
    std::uint32_t width, height;
  };
  // Every colour type, at one pixel, in a column, at an odd size, and in a row wider than any
  // background; every filter type on every row position (the first row filters against zeros).
  for (std::uint8_t type : {kGrey, kGreyAlpha, kRgb, kRgba, kPalette}) {
    for (Size size : {Size{1, 1}, Size{1, 6}, Size{7, 5}, Size{4099, 2}}) {
      for (unsigned spread : {256u, 3u}) {
        for (std::uint8_t first = 0; first < 5; ++first) {
          std::vector<std::uint8_t> filters;
          // Rotates the five filters: a first of 3 gives 3, 4, 0, 1, 2. Even a picture of one row
          // thus meets each filter over the five rounds.
          for (std::uint8_t f = 0; f < 5; ++f)
            filters.push_back(static_cast<std::uint8_t>((first + f) % 5));
          Picture p{"type " + std::to_string(type) + ", " + std::to_string(size.width) + "x" +
                        std::to_string(size.height) + ", spread " + std::to_string(spread) +
                        ", first filter " + std::to_string(first),
                    type, size.width, size.height,
                    FilteredRows(size.width, size.height, ChannelsOf(type), spread, filters)};
          // Any byte unfiltered is an index: a full palette, part of it transparent.
          if (type == kPalette) {
            p.paletteEntries = 256;
            p.alphaEntries = 100;
          }
          pictures.push_back(p);
        }
      }
    }
  }
  // Small palettes, with and without transparency, every entry used.
  for (std::size_t alpha : {0u, 1u, 3u, 6u}) {
    // The rows use filter 0, so the bytes pushed are the indices themselves, 0 to 5. An alpha
    // count of 0 writes no tRNS chunk, and 6 covers the whole palette.
    Picture p{"palette of 6, alpha for " + std::to_string(alpha), kPalette, 13, 4, {}, 6, alpha};
    for (std::uint32_t y = 0; y < p.height; ++y) {
      p.raw.push_back(0);
      for (std::uint32_t x = 0; x < p.width; ++x)
        p.raw.push_back(static_cast<std::uint8_t>((x + y) % 6));
    }
    pictures.push_back(p);
  }
  Picture split{"pixels in four chunks, other chunks around", kRgb, 33, 9,
                FilteredRows(33, 9, 3, 256, {4, 1, 2, 3, 0})};
  // The cuts fall wherever the byte count puts them, so the reader has to join the chunks before
  // it can inflate them.
  split.pixelChunks = 4;
  split.otherChunks = true;
  pictures.push_back(split);
  Picture padded{"bytes past the end of the stream", kRgba, 5, 3, FilteredRows(5, 3, 4, 256, {1})};
  padded.bytesPastStream = 100;
  pictures.push_back(padded);
  return pictures;
}

TEST(CommonPngTest, TakesTheCommonKindsAndGivesLibpngsPixels) {
  for (const Picture& picture : PicturesTheReaderTakes()) {
    SCOPED_TRACE(picture.name);
    const std::vector<std::uint8_t> file = Encode(picture);
    int width = 0, height = 0;
    ASSERT_EQ(CheckPng(file.data(), file.size(), &width, &height), "");
    SurfacePtr ours;
    std::string problem;
    // Must be Decoded: NotItsKind would leave no surface to compare below.
    ASSERT_EQ(DecodeCommonPng(file.data(), file.size(), &ours, &problem), CommonPng::Decoded)
        << problem;
    const SurfacePtr libpngs = DecodePngWithLibpng(file.data(), file.size(), &problem);
    ASSERT_NE(libpngs, nullptr) << problem;
    EXPECT_EQ(FirstDifference(*ours, *libpngs), "");
  }
}

TEST(CommonPngTest, LeavesEveryOtherKindToLibpng) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  const std::vector<std::uint8_t> grey = FilteredRows(3, 2, 1, 256, {0});
  const std::vector<std::uint8_t> rgb = FilteredRows(3, 2, 3, 256, {0});
  // The highest index is 2, so a palette of three entries is just enough and the pixels give no
  // reason of their own to refuse.
  const std::vector<std::uint8_t> indices = {0, 1, 0, 2, 0, 2, 1, 0};  // two rows of three
  std::vector<Case> cases;
  // The chunks in `before` are written in the order given, repeats included, which is what lets a
  // case misplace or double one.
  const auto add = [&](const char* name, std::uint8_t depth, std::uint8_t type,
                       const std::vector<std::pair<const char*, std::vector<std::uint8_t>>>& before,
                       const std::vector<std::uint8_t>& raw, std::uint8_t interlace = 0) {
    PngChunkWriter w;
    w.Header(3, 2, depth, type, interlace);
    for (const auto& [chunk, data] : before) w.Chunk(chunk, data);
    w.Pixels(raw);
    cases.push_back({name, w.End()});
  };
  // Two bytes a sample make six bytes a pixel, hence 6 in place of the channel count.
  add("16 bits", 16, kRgb, {}, FilteredRows(3, 2, 6, 256, {0}));
  // Two indices to a byte, high half first: 0x12, 0x30 is 1, 2, 3 and a padding half.
  add("4-bit palette", 4, kPalette, {{"PLTE", Palette(4)}}, {0, 0x12, 0x30, 0, 0x21, 0x00});
  add("interlaced", 8, kRgb, {}, FilteredRows(3, 2, 3, 256, {0}), 1);
  add("grey with a transparent grey", 8, kGrey, {{"tRNS", {0, 7}}}, grey);
  add("rgb with a transparent colour", 8, kRgb, {{"tRNS", {0, 1, 0, 2, 0, 3}}}, rgb);
  add("transparency before the palette", 8, kPalette, {{"tRNS", {0}}, {"PLTE", Palette(3)}},
      indices);
  add("transparency longer than the palette", 8, kPalette,
      {{"PLTE", Palette(3)}, {"tRNS", Alphas(4)}}, indices);
  add("two palettes", 8, kPalette, {{"PLTE", Palette(3)}, {"PLTE", Palette(3)}}, indices);
  add("a palette of part of an entry", 8, kPalette, {{"PLTE", {1, 2, 3, 4}}}, indices);
  add("no palette", 8, kPalette, {}, indices);
  add("a palette in an rgb picture", 8, kRgb, {{"PLTE", Palette(3)}}, rgb);
  // A capital first letter marks a chunk as critical, one a decoder may not skip when it doesn't
  // know it.
  add("a critical chunk unknown here", 8, kRgb, {{"ZZZZ", {1}}}, rgb);
  add("a chunk type that is not four letters", 8, kRgb, {{"tRN\x13", {1}}}, rgb);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int width = 0, height = 0;
    ASSERT_EQ(CheckPng(c.file.data(), c.file.size(), &width, &height), "");
    SurfacePtr pixels;
    std::string problem;
    EXPECT_EQ(DecodeCommonPng(c.file.data(), c.file.size(), &pixels, &problem),
              CommonPng::NotItsKind);
    EXPECT_EQ(pixels, nullptr);
    // The file reads as libpng reads it, or is refused in one line where libpng and the
    // browser's reader would read it differently (sdl_png_readers_test).
    std::string viaDecodePng, viaLibpng;
    const SurfacePtr decoded = DecodePng(c.file.data(), c.file.size(), &viaDecodePng);
    const SurfacePtr libpngs = DecodePngWithLibpng(c.file.data(), c.file.size(), &viaLibpng);
    // Either outcome passes, but a decoded picture must match libpng's exactly.
    if (decoded) {
      ASSERT_NE(libpngs, nullptr) << viaLibpng;
      EXPECT_EQ(FirstDifference(*decoded, *libpngs), "");
    } else {
      EXPECT_NE(viaDecodePng, "");
      EXPECT_EQ(viaDecodePng.find('\n'), std::string::npos) << viaDecodePng;
    }
  }
}

TEST(CommonPngTest, DamagedPixelDataIsOneQuietLine) {
  struct Case {
    const char* name;
    std::uint8_t colourType;
    std::vector<std::uint8_t> stream;
  };
  // Pictures of 4x3 pixels.
  const auto rows = [](std::uint32_t height, std::size_t channels) {
    return FilteredRows(4, height, channels, 4, {0, 1, 2, 3, 4});
  };
  std::vector<std::uint8_t> badFilter = rows(3, 3);
  // A row is 1 + 4 * 3 = 13 bytes, so byte 13 opens the second row. Filter types end at 4.
  badFilter[13] = 5;  // the second row's filter
  std::vector<std::uint8_t> beyondPalette = rows(3, 1);
  beyondPalette[0] = beyondPalette[5] = beyondPalette[10] = 0;  // no filters: the bytes are indices
  // Rows are 5 bytes here, so byte 12 is the second pixel of the last row. The other indices stay
  // below 4, which leaves this the only one out of range.
  beyondPalette[12] = 4;
  std::vector<std::uint8_t> cutShort = rows(3, 4);
  cutShort.pop_back();
  std::vector<std::uint8_t> oneMore = rows(3, 1);
  oneMore.push_back(0);
  std::vector<std::uint8_t> badChecksum = PngChunkWriter::Compressed(rows(3, 4));
  // The stream ends in its checksum, so flipping a bit there leaves the compressed data itself
  // intact.
  badChecksum.back() ^= 1;
  const std::vector<Case> cases = {
      {"two rows of three", kRgb, PngChunkWriter::Compressed(rows(2, 3))},
      {"the last row a byte short", kRgba, PngChunkWriter::Compressed(cutShort)},
      {"four rows of three", kRgb, PngChunkWriter::Compressed(rows(4, 3))},
      {"a byte more than the rows", kGrey, PngChunkWriter::Compressed(oneMore)},
      {"a row filter of type 5", kRgb, PngChunkWriter::Compressed(badFilter)},
      {"an index beyond a palette of 4", kPalette, PngChunkWriter::Compressed(beyondPalette)},
      {"not a zlib stream", kRgb, {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"a wrong zlib checksum", kRgba, badChecksum},
      {"no pixel data at all", kGrey, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngChunkWriter w;
    w.Header(4, 3, 8, c.colourType);
    if (c.colourType == kPalette) w.Chunk("PLTE", Palette(4));
    w.Chunk("IDAT", c.stream);
    const std::vector<std::uint8_t> file = w.End();
    int width = 0, height = 0;
    ASSERT_EQ(CheckPng(file.data(), file.size(), &width, &height), "");
    SurfacePtr pixels;
    std::string problem;
    // Captures what the reader prints, since a refusal must be told through `problem` alone. The
    // capture lasts until GetCapturedStderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(DecodeCommonPng(file.data(), file.size(), &pixels, &problem), CommonPng::Refused);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pixels, nullptr);
    EXPECT_NE(problem, "");
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    std::string again;
    EXPECT_EQ(DecodePng(file.data(), file.size(), &again), nullptr);
    // DecodePng must pass on the reader's own line, so a refusal here isn't replaced by another
    // reader's answer.
    EXPECT_EQ(again, problem);
  }
}

}  // namespace
}  // namespace platform::sdl
