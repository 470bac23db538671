// The PNG decoder gives every kind of PNG file as the same 8-bit ARGB the renderer draws, and
// the encoder writes screenshots it reads back unchanged.

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"
#include "support/png_chunk_writer.h"

namespace platform::sdl {
namespace {

// The main test makes a Fixture of raw samples for each kind of PNG, has libpng write it through
// Encode, decodes the bytes with DecodePng and compares every pixel with ExpectedPixel. That
// function works from the samples and not from the file, so the expected value does not depend on
// any decoder. Two more tests cover files that pass CheckPng and yet must be refused by DecodePng,
// and pixels that go through EncodePng and back. In all of them CheckPng has to accept a file
// before it is decoded.
constexpr int kWidth = 9;
// With 9 by 6 pixels each of the seven Adam7 passes has something in it. The second starts at
// column 4 and the third at row 4, so a side below 5 would leave one empty.
constexpr int kHeight = 6;

// OneIndex, Partial and ShortList are alpha lists for a palette; Colour names one grey or RGB
// value that is clear.
enum class Transparency { None, OneIndex, Partial, ShortList, Colour };

struct Kind {
  const char* name;
  int colourType;
  int depth;
  Transparency transparency;
  bool interlaced;
};

int Channels(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Samples at the file's own depth, and the palette and transparency of a fixture.
struct Fixture {
  Kind kind;
  std::vector<std::vector<unsigned>> samples;  // per row: channels * width samples
  std::vector<png_color> palette;
  // May be shorter than the palette; entries past its end are opaque.
  std::vector<png_byte> paletteAlpha;
  // Filled in for every kind, but written to the file only for Transparency::Colour.
  png_color_16 colourKey{};
};

// Samples that vary in every channel; a few pixels take the transparent colour, and, at 16
// bits, one pixel shares only the high bytes of it (so it must stay opaque).
Fixture MakeFixture(const Kind& kind) {
  Fixture f{kind, {}, {}, {}, {}};
  // The largest sample at this depth: 1 for one bit, 255 for eight, 65535 for sixteen. It is also
  // the mask that keeps samples in range.
  const unsigned top = (1u << kind.depth) - 1;
  const int channels = Channels(kind.colourType);
  const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
  // Six colours at most, fewer where the depth cannot index them: 2 at one bit, 4 at two bits.
  const unsigned entries = palette ? (top + 1 < 6 ? top + 1 : 6) : 0;
  for (unsigned i = 0; i < entries; ++i) {
    f.palette.push_back({static_cast<png_byte>(i * 47 + 5), static_cast<png_byte>(i * 91 + 7),
                         static_cast<png_byte>(250 - i * 29)});
  }
  if (kind.transparency == Transparency::OneIndex) f.paletteAlpha = {255, 0, 255};
  if (kind.transparency == Transparency::Partial) f.paletteAlpha = {0, 128, 255, 7};
  if (kind.transparency == Transparency::ShortList) f.paletteAlpha = {0};
  // An alpha list may not be longer than the palette. At one bit there are two entries, so {255,
  // 0, 255} becomes {255, 0}.
  if (f.paletteAlpha.size() > entries) f.paletteAlpha.resize(entries);
  const bool wide = kind.depth == 16;
  f.colourKey.gray = static_cast<png_uint_16>(top / 3);
  f.colourKey.red = static_cast<png_uint_16>(wide ? 0x1234 : 10);
  f.colourKey.green = static_cast<png_uint_16>(wide ? 0x5678 : 20);
  f.colourKey.blue = static_cast<png_uint_16>(wide ? 0x9ABC : 30);
  // Holds three values, so indexing it by channel relies on EveryKind pairing Transparency::Colour
  // with grey and RGB but not with four channels.
  const std::array<unsigned, 3> key{f.colourKey.red, f.colourKey.green, f.colourKey.blue};
  for (int y = 0; y < kHeight; ++y) {
    std::vector<unsigned> row;
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Without the factor the sum is at most 1004, and the high byte of a 16-bit sample would
        // hardly vary. That byte is the one that survives decoding.
        unsigned v = static_cast<unsigned>(x * 71 + y * 29 + c * 97) * (wide ? 331u : 1u);
        v = palette ? v % entries : v & top;
        if (kind.transparency == Transparency::Colour && (x + y) % 4 == 1) {
          v = kind.colourType == PNG_COLOR_TYPE_GRAY ? f.colourKey.gray : key[c];
        }
        // Pixel (2, 0) is not one of the clear ones, as 2 % 4 is 2. Its grey becomes 0x5511 beside
        // the key 0x5555: both decode to 0x55, so a comparison made after the cut to 8 bits would
        // wrongly clear it.
        if (kind.transparency == Transparency::Colour && wide && x == 2 && y == 0) {
          v = kind.colourType == PNG_COLOR_TYPE_GRAY ? (f.colourKey.gray & 0xFF00u) | 0x11u
                                                     : (key[c] & 0xFF00u) | 0x11u;
        }
        row.push_back(v);
      }
    }
    f.samples.push_back(row);
  }
  return f;
}

void Append(png_structp png, png_bytep data, std::size_t size) {
  // The pointer given to png_set_write_fn, here the output vector of Encode.
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Nothing is buffered, but the function is needed: given null, libpng uses its default, which
// takes the output pointer for a FILE*.
void Flush(png_structp) {}

std::vector<std::uint8_t> Encode(const Fixture& f) {
  std::vector<std::uint8_t> out;
  // No error handler or jump target is set, so a fixture must be valid PNG: an error inside libpng
  // would end the program, not just fail one case.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, kWidth, kHeight, f.kind.depth, f.kind.colourType,
               f.kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency have to be set before png_write_info, which writes their chunks.
  if (!f.palette.empty()) {
    png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  }
  if (!f.paletteAlpha.empty()) {
    png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()),
                 nullptr);
  }
  if (f.kind.transparency == Transparency::Colour) {
    png_set_tRNS(png, info, nullptr, 0, &f.colourKey);
  }
  png_write_info(png, info);
  const int channels = Channels(f.kind.colourType);
  // Rounded up to whole bytes: nine one-bit samples take 2 bytes, nine of four bits take 5.
  const std::size_t rowBytes = (static_cast<std::size_t>(kWidth * channels * f.kind.depth) + 7) / 8;
  // All rows exist and are zeroed from the start. The pointers collected below stay valid, and
  // packed samples can be put in with OR.
  std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>(rowBytes));
  std::vector<png_bytep> pointers;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<png_byte>& row = rows[static_cast<std::size_t>(y)];
    const std::vector<unsigned>& samples = f.samples[static_cast<std::size_t>(y)];
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const unsigned v = samples[i];
      if (f.kind.depth == 16) {
        // PNG stores 16-bit samples with the high byte first.
        row[2 * i] = static_cast<png_byte>(v >> 8);
        row[2 * i + 1] = static_cast<png_byte>(v);
      } else if (f.kind.depth == 8) {
        row[i] = static_cast<png_byte>(v);
      } else {
        const std::size_t bit = i * static_cast<std::size_t>(f.kind.depth);
        // The leftmost sample sits in the highest bits. At two bits, sample 1 starts at bit 2 and
        // is shifted by 8 - 2 - 2 = 4.
        row[bit / 8] |= static_cast<png_byte>(v << (8 - f.kind.depth - static_cast<int>(bit % 8)));
      }
    }
    pointers.push_back(row.data());
  }
  // Takes the full rows and makes the interlace passes itself, so both layouts are written from
  // the same data.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// What every kind of sample means as 8-bit ARGB: a low depth stretched to 0..255, 16 bits cut
// to their high byte, a transparent colour (compared at the file's depth) clear.
std::uint32_t ExpectedPixel(const Fixture& f, int x, int y) {
  const int channels = Channels(f.kind.colourType);
  const std::vector<unsigned>& row = f.samples[static_cast<std::size_t>(y)];
  const auto sample = [&](int c) { return row[static_cast<std::size_t>(x * channels + c)]; };
  const unsigned top = (1u << f.kind.depth) - 1;
  // The division leaves no remainder, because 1, 3, 15 and 255 all divide 255: at four bits 7
  // gives 119 and 15 gives 255.
  const auto eight = [&](unsigned v) { return f.kind.depth == 16 ? v >> 8 : v * 255 / top; };
  unsigned a = 255, r = 0, g = 0, b = 0;
  switch (f.kind.colourType) {
    case PNG_COLOR_TYPE_PALETTE: {
      const png_color& entry = f.palette[sample(0)];
      r = entry.red;
      g = entry.green;
      b = entry.blue;
      // An index past the end of the list keeps alpha 255. With the list {0}, index 0 alone is
      // clear.
      if (sample(0) < f.paletteAlpha.size()) a = f.paletteAlpha[sample(0)];
      break;
    }
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      r = g = b = eight(sample(0));
      if (channels == 2) a = eight(sample(1));
      // Compares the raw sample, not its 8-bit value. A clear pixel keeps its colour under alpha
      // 0, and the test compares all 32 bits, so the decoder must keep it too.
      if (f.kind.transparency == Transparency::Colour && sample(0) == f.colourKey.gray) a = 0;
      break;
    default:
      r = eight(sample(0));
      g = eight(sample(1));
      b = eight(sample(2));
      if (channels == 4) a = eight(sample(3));
      if (f.kind.transparency == Transparency::Colour && sample(0) == f.colourKey.red &&
          sample(1) == f.colourKey.green && sample(2) == f.colourKey.blue) {
        a = 0;
      }
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
  // Reads 32 bits without looking at the format, so the surface must be known to be ARGB8888
  // first.
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                y * surface.pitch)[x];
}

// Holds 68 kinds: 10 grey, 8 with alpha or RGB and 16 palette ones, each plain and interlaced. The
// depths are those PNG allows for the colour type, as palettes stop at 8 bits and the types with
// several channels have 8 or 16.
std::vector<Kind> EveryKind() {
  std::vector<Kind> kinds;
  for (bool interlaced : {false, true}) {
    for (int depth : {1, 2, 4, 8, 16}) {
      kinds.push_back({"grey", PNG_COLOR_TYPE_GRAY, depth, Transparency::None, interlaced});
      kinds.push_back(
          {"grey, one grey clear", PNG_COLOR_TYPE_GRAY, depth, Transparency::Colour, interlaced});
    }
    for (int depth : {8, 16}) {
      kinds.push_back(
          {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, depth, Transparency::None, interlaced});
      kinds.push_back({"rgb", PNG_COLOR_TYPE_RGB, depth, Transparency::None, interlaced});
      kinds.push_back(
          {"rgb, one colour clear", PNG_COLOR_TYPE_RGB, depth, Transparency::Colour, interlaced});
      kinds.push_back({"rgba", PNG_COLOR_TYPE_RGB_ALPHA, depth, Transparency::None, interlaced});
    }
    for (int depth : {1, 2, 4, 8}) {
      for (Transparency t : {Transparency::None, Transparency::OneIndex, Transparency::Partial,
                             Transparency::ShortList}) {
        kinds.push_back({"palette", PNG_COLOR_TYPE_PALETTE, depth, t, interlaced});
      }
    }
  }
  return kinds;
}

std::string Describe(const Kind& kind) {
  return std::string(kind.name) + ", " + std::to_string(kind.depth) + " bits" +
         (kind.colourType == PNG_COLOR_TYPE_PALETTE
              ? ", alpha list " + std::to_string(static_cast<int>(kind.transparency))
              : "") +
         (kind.interlaced ? ", interlaced" : "");
}

TEST(PngCodecTest, EveryKindOfFileDecodesToItsEightBitArgb) {
  for (const Kind& kind : EveryKind()) {
    SCOPED_TRACE(Describe(kind));
    const Fixture fixture = MakeFixture(kind);
    const std::vector<std::uint8_t> file = Encode(fixture);
    int width = 0, height = 0;
    ASSERT_EQ(CheckPng(file.data(), file.size(), &width, &height), "");
    std::string problem;
    const SurfacePtr decoded = DecodePng(file.data(), file.size(), &problem);
    ASSERT_NE(decoded, nullptr) << problem;
    // PixelAt relies on this format, and the loops rely on the two sizes that follow, so these are
    // fatal checks.
    ASSERT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(decoded->w, kWidth);
    ASSERT_EQ(decoded->h, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(PixelAt(*decoded, x, y), ExpectedPixel(fixture, x, y)) << "at " << x << "," << y;
      }
    }
  }
}

using ChunkWriter = test_support::PngChunkWriter;

// Two rows of two grey pixels, each row led by its filter byte.
const std::vector<std::uint8_t> kTwoRows = {0, 10, 20, 0, 30, 40};

TEST(PngCodecTest, FilesThatPassTheCheckButCannotBeDecodedAreOneQuietLine) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  std::vector<Case> cases;
  {
    ChunkWriter w;
    w.Header(2, 2, 8, PNG_COLOR_TYPE_GRAY);
    w.Pixels(kTwoRows, 5);
    cases.push_back({"pixel data cut short", w.End()});
  }
  {
    ChunkWriter w;
    w.Header(2, 2, 8, PNG_COLOR_TYPE_GRAY);
    w.Chunk("IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    cases.push_back({"pixel data that is not deflate", w.End()});
  }
  {
    ChunkWriter w;
    // RGB allows 8 and 16 bits only, so 3 is a sound header field by itself but wrong together
    // with the type.
    w.Header(2, 2, 3, PNG_COLOR_TYPE_RGB);
    w.Pixels(kTwoRows);
    cases.push_back({"a depth the colour type does not have", w.End()});
  }
  {
    ChunkWriter w;
    w.Header(2, 2, 8, PNG_COLOR_TYPE_PALETTE);
    w.Pixels(kTwoRows);
    cases.push_back({"a palette picture without a palette", w.End()});
  }
  {
    ChunkWriter w;
    // One pixel over the limit and a single row high, which keeps the file tiny. CheckPng accepts
    // the width, so it is left to DecodePng to refuse it.
    w.Header(kMaxPictureSide + 1, 1, 8, PNG_COLOR_TYPE_GRAY);
    w.Pixels({0, 1});
    cases.push_back({"wider than any picture here", w.End()});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int width = 0, height = 0;
    // Shows that the refusal below comes from the decoding and not from the check before it.
    ASSERT_EQ(CheckPng(c.file.data(), c.file.size(), &width, &height), "");
    std::string problem;
    testing::internal::CaptureStderr();
    const SurfacePtr decoded = DecodePng(c.file.data(), c.file.size(), &problem);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(decoded, nullptr);
    EXPECT_NE(problem, "");
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
  }
}

TEST(PngCodecTest, WrittenPixelsReadBackTheSame) {
  const SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(pixels, nullptr);
  for (int y = 0; y < pixels->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) +
                                                 y * pixels->pitch);
    for (int x = 0; x < pixels->w; ++x) {
      // The largest values are 240, 160, 208 and 48, so no channel runs into the next. Pixel (0,
      // 1) has alpha 1 and green 13, a colour that would be lost if it were multiplied by its
      // alpha on the way.
      row[x] = static_cast<std::uint32_t>(x * 7 + y) << 24 |
               static_cast<std::uint32_t>(x * 5) << 16 | static_cast<std::uint32_t>(y * 13) << 8 |
               static_cast<std::uint32_t>(x + y);
    }
  }
  std::vector<std::uint8_t> file(64 * 1024);
  // A memory stream does not grow. The raw pixels are 33 * 17 * 4 = 2,244 bytes, so 64 KiB leaves
  // ample room.
  SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
  ASSERT_EQ(EncodePng(*pixels, out), "");
  // The position equals the number of bytes written. It has to be read before the stream is
  // closed, and it trims the unused end so that the file stops where the PNG does.
  file.resize(static_cast<std::size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);

  int width = 0, height = 0;
  ASSERT_EQ(CheckPng(file.data(), file.size(), &width, &height), "");
  std::string problem;
  const SurfacePtr read = DecodePng(file.data(), file.size(), &problem);
  ASSERT_NE(read, nullptr) << problem;
  for (int y = 0; y < pixels->h; ++y) {
    for (int x = 0; x < pixels->w; ++x) {
      ASSERT_EQ(PixelAt(*read, x, y), PixelAt(*pixels, x, y)) << "at " << x << "," << y;
    }
  }

  // A destination that takes only part of the file: the write fails with a reason.
  std::vector<std::uint8_t> small(100);
  SDL_RWops* full = SDL_RWFromMem(small.data(), static_cast<int>(small.size()));
  const std::string failure = EncodePng(*pixels, full);
  // EncodePng leaves the stream open after a failure as well as after success, so closing it is up
  // to the caller.
  SDL_RWclose(full);
  EXPECT_NE(failure, "");
  EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
}

}  // namespace
}  // namespace platform::sdl
