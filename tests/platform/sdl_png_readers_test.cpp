// Every PNG reader a build ships reads PngSuite (the standard set of PNG files, written by none
// of us) as libpng does: each valid file to libpng's pixels, each corrupt one (x*) refused in
// one line, after the file check or by the reader.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/png_decoders.h"
#include "sdl_png_pixels.h"
#include "support/png_chunk_writer.h"

namespace platform::sdl {
namespace {

struct Reader {
  const char* name;
  // Null with `problem` filled when the file is refused; `taken` false when the reader leaves
  // the file to another (the common kinds' reader).
  SurfacePtr (*read)(const std::vector<std::uint8_t>& file, std::string* problem, bool* taken);
};

SurfacePtr ReadOnDesktop(const std::vector<std::uint8_t>& file, std::string* problem, bool*) {
  return DecodePng(file.data(), file.size(), problem);
}

SurfacePtr ReadInBrowser(const std::vector<std::uint8_t>& file, std::string* problem, bool*) {
  return DecodePngWith(DecodePngWithStb, file.data(), file.size(), problem);
}

SurfacePtr ReadCommon(const std::vector<std::uint8_t>& file, std::string* problem, bool* taken) {
  SurfacePtr pixels;
  *taken = DecodeCommonPng(file.data(), file.size(), &pixels, problem) != CommonPng::NotItsKind;
  return pixels;
}

SurfacePtr ReadLibpng(const std::vector<std::uint8_t>& file, std::string* problem, bool*) {
  return DecodePngWithLibpng(file.data(), file.size(), problem);
}

SurfacePtr ReadStb(const std::vector<std::uint8_t>& file, std::string* problem, bool*) {
  return DecodePngWithStb(file.data(), file.size(), problem);
}

// DecodePng as each build ships it.
const Reader kShipped[] = {
    {"the desktop's DecodePng", ReadOnDesktop},
    {"the browser's DecodePng", ReadInBrowser},
};

// Those, and each reader behind them alone.
const Reader kEveryReader[] = {
    {"the desktop's DecodePng", ReadOnDesktop},
    {"the browser's DecodePng", ReadInBrowser},
    {"the common kinds' reader", ReadCommon},
    {"libpng", ReadLibpng},
    {"stb_image", ReadStb},
};

struct SuiteFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// The PNG files below `dir` of the source tree, by name.
std::vector<SuiteFile> PngFilesIn(const std::filesystem::path& dir) {
  std::vector<SuiteFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(RUNGS_TEST_SOURCE_DIR) / dir)) {
    if (entry.path().extension() != ".png") continue;
    SuiteFile file{entry.path().filename().string(), {}};
    const std::string problem = ReadAssetFile(entry.path().string(), &file.bytes);
    EXPECT_EQ(problem, "") << file.name;
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(),
            [](const SuiteFile& a, const SuiteFile& b) { return a.name < b.name; });
  return files;
}

std::vector<SuiteFile> PngSuite() {
  return PngFilesIn(std::filesystem::path("tests") / "data" / "pngsuite");
}

bool Corrupt(const SuiteFile& file) {
  return file.name[0] == 'x';
}

// What each build says of a file it must refuse: nothing read, and one line.
std::vector<std::string> RefusalsOf(const std::vector<std::uint8_t>& file) {
  std::vector<std::string> refusals;
  for (const Reader& reader : kShipped) {
    bool taken = true;
    std::string why;
    EXPECT_EQ(reader.read(file, &why, &taken), nullptr) << reader.name;
    EXPECT_NE(why, "") << reader.name;
    EXPECT_EQ(why.find_first_of(std::string("\n\0", 2)), std::string::npos)
        << reader.name << ": " << why;
    refusals.push_back(why);
  }
  return refusals;
}

TEST(PngSuiteTest, HoldsTheWholeSuite) {
  const std::vector<SuiteFile> files = PngSuite();
  const auto corrupt = std::count_if(files.begin(), files.end(), Corrupt);
  // PngSuite's own figures: a missing file would pass the tables below unseen.
  EXPECT_EQ(files.size(), 175u);
  EXPECT_EQ(corrupt, 14);
}

TEST(PngSuiteTest, EveryValidFileReadsAsLibpngReadsIt) {
  for (const SuiteFile& file : PngSuite()) {
    if (Corrupt(file)) continue;
    SCOPED_TRACE(file.name);
    int width = 0, height = 0;
    ASSERT_EQ(CheckPng(file.bytes.data(), file.bytes.size(), &width, &height), "");
    std::string problem;
    const SurfacePtr libpngs = DecodePngWithLibpng(file.bytes.data(), file.bytes.size(), &problem);
    ASSERT_NE(libpngs, nullptr) << problem;
    EXPECT_EQ(libpngs->w, width);
    EXPECT_EQ(libpngs->h, height);
    for (const Reader& reader : kEveryReader) {
      bool taken = true;
      std::string why;
      const SurfacePtr pixels = reader.read(file.bytes, &why, &taken);
      if (!taken) continue;
      ASSERT_NE(pixels, nullptr) << reader.name << ": " << why;
      EXPECT_EQ(why, "") << reader.name;
      EXPECT_EQ(FirstDifference(*pixels, *libpngs), "") << reader.name;
    }
  }
}

TEST(PngSuiteTest, EveryPictureOfTheGameReadsAlikeInEveryBuild) {
  const std::vector<SuiteFile> pictures = PngFilesIn("assets");
  ASSERT_FALSE(pictures.empty());
  for (const SuiteFile& file : pictures) {
    SCOPED_TRACE(file.name);
    std::string problem;
    const SurfacePtr libpngs = DecodePngWithLibpng(file.bytes.data(), file.bytes.size(), &problem);
    ASSERT_NE(libpngs, nullptr) << problem;
    for (const Reader& reader : kShipped) {
      bool taken = true;
      const SurfacePtr pixels = reader.read(file.bytes, &problem, &taken);
      ASSERT_NE(pixels, nullptr) << reader.name << ": " << problem;
      EXPECT_EQ(FirstDifference(*pixels, *libpngs), "") << reader.name;
    }
  }
}

TEST(PngSuiteTest, EveryCorruptFileIsRefusedInOneLine) {
  for (const SuiteFile& file : PngSuite()) {
    if (!Corrupt(file)) continue;
    SCOPED_TRACE(file.name);
    int width = 0, height = 0;
    const std::string checked = CheckPng(file.bytes.data(), file.bytes.size(), &width, &height);
    for (const Reader& reader : kShipped) {
      // The game hands a reader only what the check passed.
      std::string why = checked;
      bool taken = true;
      if (why.empty()) {
        const SurfacePtr pixels = reader.read(file.bytes, &why, &taken);
        EXPECT_EQ(pixels, nullptr) << reader.name;
      }
      EXPECT_NE(why, "") << reader.name;
      EXPECT_EQ(why.find('\n'), std::string::npos) << reader.name << ": " << why;
    }
  }
}

// Pixel data that libpng and stb_image would take, alone, and the common kinds' reader refuses:
// every build refuses it alike, whichever reader the kind of file goes to.
struct Kind {
  const char* name;
  std::uint8_t depth, colourType, interlace;
  std::uint32_t width, height;
  // Filter bytes and samples, every row of every pass (all filters "none").
  std::vector<std::uint8_t> rows;
  std::size_t paletteEntries;
};

// `count` rows of a filter byte of "none" and `samples` bytes of `sample`.
std::vector<std::uint8_t> Rows(std::size_t count, std::size_t samples, std::uint8_t sample) {
  std::vector<std::uint8_t> rows;
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back(0);
    rows.insert(rows.end(), samples, sample);
  }
  return rows;
}

std::vector<Kind> Kinds() {
  return {
      // 4x3 RGB, the kind of the game's backgrounds: the common kinds' reader.
      {"8-bit rgb", 8, 2, 0, 4, 3, Rows(3, 12, 7), 0},
      // Each row four 16-bit samples.
      {"16-bit grey", 16, 0, 0, 4, 3, Rows(3, 8, 1), 0},
      // Each row two bytes of four 4-bit indices.
      {"4-bit palette", 4, 3, 0, 4, 3, Rows(3, 2, 0x01), 2},
      // 2x1 interlaced: one pixel in the first pass, one in the sixth.
      {"interlaced palette", 8, 3, 1, 2, 1, {0, 1, 0, 0}, 2},
  };
}

enum class Damage { None, CutShort, OneByteMore, WrongChecksum, NoChecksum, IndexBeyond };

std::vector<std::uint8_t> FileOf(const Kind& kind, Damage damage) {
  std::vector<std::uint8_t> rows = kind.rows;
  if (damage == Damage::CutShort) rows.pop_back();
  if (damage == Damage::OneByteMore) rows.push_back(0);
  if (damage == Damage::IndexBeyond) rows.back() = 0x03;  // index 3 of a palette of 2 (or 0, 3)
  std::vector<std::uint8_t> stream = test_support::PngChunkWriter::Compressed(rows);
  if (damage == Damage::WrongChecksum) stream.back() ^= 1;
  if (damage == Damage::NoChecksum) stream.resize(stream.size() - 4);
  test_support::PngChunkWriter w;
  w.Header(kind.width, kind.height, kind.depth, kind.colourType, kind.interlace);
  if (kind.paletteEntries > 0) {
    w.Chunk("PLTE", std::vector<std::uint8_t>(3 * kind.paletteEntries, 200));
  }
  w.Chunk("IDAT", stream);
  return w.End();
}

TEST(PngPolicyTest, DamagedPixelDataIsRefusedAlikeByEveryBuild) {
  const struct {
    const char* name;
    Damage damage;
  } damages[] = {
      {"the last row a byte short", Damage::CutShort},
      {"a byte more than the rows", Damage::OneByteMore},
      {"a wrong zlib checksum", Damage::WrongChecksum},
      {"no zlib checksum", Damage::NoChecksum},
      {"an index beyond the palette", Damage::IndexBeyond},
  };
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> whole = FileOf(kind, Damage::None);
    std::string problem;
    const SurfacePtr libpngs = DecodePngWithLibpng(whole.data(), whole.size(), &problem);
    ASSERT_NE(libpngs, nullptr) << problem;
    for (const Reader& reader : kShipped) {
      bool taken = true;
      const SurfacePtr pixels = reader.read(whole, &problem, &taken);
      ASSERT_NE(pixels, nullptr) << reader.name << ": " << problem;
      EXPECT_EQ(FirstDifference(*pixels, *libpngs), "") << reader.name;
    }
    for (const auto& d : damages) {
      if (d.damage == Damage::IndexBeyond && kind.paletteEntries == 0) continue;
      SCOPED_TRACE(d.name);
      const std::vector<std::uint8_t> file = FileOf(kind, d.damage);
      int width = 0, height = 0;
      ASSERT_EQ(CheckPng(file.data(), file.size(), &width, &height), "");
      const std::vector<std::string> refusals = RefusalsOf(file);
      EXPECT_EQ(refusals.front(), refusals.back());
    }
  }
}

TEST(PngPolicyTest, ChunksNoReaderKnowsAreRefusedInOneLineByEveryBuild) {
  for (const char* type : {"ZZZZ", "\x00\x00\x00\x09", "IDA\x01"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(type, 4)));
    test_support::PngChunkWriter w;
    w.Header(4, 3, 16, 0);
    w.Chunk(std::string(type, 4).c_str(), {1, 2, 3});
    w.Chunk("IDAT", test_support::PngChunkWriter::Compressed(Rows(3, 8, 1)));
    const std::vector<std::uint8_t> file = w.End();
    RefusalsOf(file);
  }
}

// Palettes and transparency that libpng and stb_image read differently: refused alike.
TEST(PngPolicyTest, PalettesAndTransparencyTheLibrariesReadApartAreRefusedAlike) {
  const std::vector<std::uint8_t> indices = Rows(3, 2, 0x01);  // 4-bit, index 0 and 1
  const std::vector<std::uint8_t> grey = Rows(3, 8, 1);        // 16-bit grey
  const std::vector<std::uint8_t> rgba = Rows(3, 32, 9);       // 16-bit RGBA
  const std::vector<std::uint8_t> palette(3 * 2, 200), alpha{0, 128};
  const struct {
    const char* name;
    std::uint8_t depth, colourType;
    std::vector<std::pair<const char*, std::vector<std::uint8_t>>> chunks;
    std::vector<std::uint8_t> rows;
  } cases[] = {
      {"a 1-bit palette of three",
       1,
       3,
       {{"PLTE", std::vector<std::uint8_t>(9, 1)}},
       Rows(3, 1, 0)},
      {"two palettes", 4, 3, {{"PLTE", palette}, {"PLTE", palette}}, indices},
      {"a palette of part of an entry", 4, 3, {{"PLTE", {1, 2, 3, 4}}}, indices},
      {"a palette in a grey picture", 16, 0, {{"PLTE", palette}}, grey},
      {"transparency longer than the palette",
       4,
       3,
       {{"PLTE", palette}, {"tRNS", {1, 2, 3}}},
       indices},
      {"transparency before the palette", 4, 3, {{"tRNS", alpha}, {"PLTE", palette}}, indices},
      {"two transparency chunks",
       4,
       3,
       {{"PLTE", palette}, {"tRNS", alpha}, {"tRNS", alpha}},
       indices},
      {"a transparent grey of one byte", 16, 0, {{"tRNS", {7}}}, grey},
      {"transparency in a picture with alpha", 16, 6, {{"tRNS", {0, 1, 0, 2, 0, 3}}}, rgba},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::PngChunkWriter w;
    w.Header(4, 3, c.depth, c.colourType);
    for (const auto& [type, data] : c.chunks) w.Chunk(type, data);
    w.Chunk("IDAT", test_support::PngChunkWriter::Compressed(c.rows));
    const std::vector<std::uint8_t> file = w.End();
    const std::vector<std::string> refusals = RefusalsOf(file);
    EXPECT_EQ(refusals.front(), refusals.back());
  }
}

}  // namespace
}  // namespace platform::sdl
