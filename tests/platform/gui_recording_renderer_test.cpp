/*
 * Pins down how the recording renderer behaves, so that tests drawing through it can rely on its
 * answers. Text is measured by a fixed metric, textures hold readable pixels, and screen reads and
 * draws are kept in lists that a test inspects afterwards. Each test builds its own renderer,
 * because the counters and lists live in that object and add up from call to call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/recording_renderer.h"

namespace platform {
namespace {

TEST(RecordingRenderer, MeasuresWithFixedMetricAndWrapsAtSpaces) {
  RecordingRenderer renderer(100, 100);
  FontPtr font = RecordingRenderer::MakeFont("fake", 10);  // 6 wide per code point, 10 high
  struct Case {
    const char* text;
    float wrap;
    Vec2 size;
  };
  // Sizes follow from 6 per code point and 10 per line. At wrap 29, "aa bb" would need 5 * 6 = 30,
  // so each word gets its own line: 2 * 6 = 12 wide, 3 * 10 = 30 high. The space at a break adds
  // no width.
  const Case cases[] = {
      {"abc", 0, {18, 10}},
      {"", 0, {0, 10}},
      {"n\xC3\xADvel", 0, {30, 10}},  // the accent is one code point of two bytes
      {"ab\nabcd", 0, {24, 20}},
      {"aa bb cc", 0, {48, 10}},
      {"aa bb cc", 30, {30, 20}},  // "aa bb" fits 30 exactly
      {"aa bb cc", 29, {12, 30}},
      {"abcdefgh ab", 30, {48, 20}},  // a long word stands alone and overflows
  };
  for (const Case& c : cases) {
    const Vec2 size = renderer.MeasureText(*font, c.text, c.wrap);
    EXPECT_FLOAT_EQ(size.x, c.size.x) << c.text << " / " << c.wrap;
    EXPECT_FLOAT_EQ(size.y, c.size.y) << c.text << " / " << c.wrap;
  }
}

TEST(RecordingRenderer, TexturesKeepPixelsAndIgnoreWritesOutside) {
  RecordingRenderer renderer(100, 100);
  TexturePtr rgb = renderer.CreateTexture(2, 2, PixelFormat::RGB8, FilterMode::Point);
  rgb->SetPixel(1, 0, {1.0f, 0.0f, 0.2f, 0.3f});
  rgb->SetPixel(5, 5, {1.0f, 1.0f, 1.0f, 1.0f});
  rgb->SetPixel(-1, 0, {1.0f, 1.0f, 1.0f, 1.0f});
  const ColorRGBA p = rgb->GetPixel(1, 0);
  EXPECT_FLOAT_EQ(p.r, 1.0f);
  // The tolerance is one step of an 8-bit channel, which leaves room for rounding to bytes.
  EXPECT_NEAR(p.b, 0.2f, 1.0f / 255);
  EXPECT_FLOAT_EQ(p.a, 1.0f);  // RGB pictures are opaque
  // A pixel never written reads as zero in alpha too, even in an RGB picture, so it differs from
  // one written black.
  EXPECT_EQ(rgb->GetPixel(0, 0), (ColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(rgb->GetPixel(5, 5), (ColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(renderer.TexturesCreated(), 1);
  // A negative width must neither crash nor escape the creation count.
  renderer.CreateTexture(-3, 4, PixelFormat::RGBA8, FilterMode::Point);
  EXPECT_EQ(renderer.TexturesCreated(), 2);
}

TEST(RecordingRenderer, ReadScreenRecordsAndFillsOnlyWhatLiesOnScreenAndPicture) {
  RecordingRenderer renderer(10, 10);
  TexturePtr picture = renderer.CreateTexture(4, 4, PixelFormat::RGB8, FilterMode::Point);
  picture->ReadScreen({0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(picture->GetPixel(0, 0), (ColorRGBA{0, 0, 0, 0}));  // no fill colour set

  const ColorRGBA red{1, 0, 0, 1};
  renderer.SetReadScreenColor(red);
  // Screen columns 8..11 exist only up to 9; picture columns 2..5 only up to 3.
  picture->ReadScreen({8, 0, 4, 1}, 2, 3);
  // Nothing can be filled here: the target starts outside the 4x4 picture and the size is far
  // beyond the range of int. The call must still be recorded, hence three reads below.
  picture->ReadScreen({0, 0, 1e30f, 1e30f}, 100, 100);
  ASSERT_EQ(renderer.Reads().size(), 3u);
  EXPECT_EQ(renderer.Reads()[1].texture, picture.get());
  EXPECT_EQ(renderer.Reads()[1].source, (RectF{8, 0, 4, 1}));
  EXPECT_EQ(picture->GetPixel(2, 3), red);
  EXPECT_EQ(picture->GetPixel(3, 3), red);
  EXPECT_EQ(picture->GetPixel(1, 3), (ColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(picture->GetPixel(2, 2), (ColorRGBA{0, 0, 0, 0}));
}

TEST(RecordingRenderer, LoadingNeedsAnExistingFileAndNamesItInTheError) {
  RecordingRenderer renderer(10, 10);
  std::string pattern =
      (std::filesystem::temp_directory_path() / "rungs-recording-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so it needs the writable buffer, and the
  // pattern then holds the directory's name.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::string file = (dir / "face.ttf").string();
  // The temporary stream closes at the end of the statement, so the byte is on disk before the
  // file is loaded.
  std::ofstream(file) << "x";
  std::string error;
  EXPECT_EQ(renderer.LoadFont((dir / "none.ttf").string(), 12, &error), nullptr);
  EXPECT_NE(error.find("none.ttf"), std::string::npos) << error;
  EXPECT_EQ(renderer.LoadFont(file, 0, &error), nullptr);
  FontPtr font = renderer.LoadFont(file, 12, &error);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->LineHeight(), 12);
  EXPECT_EQ(renderer.LoadTexture((dir / "none.png").string(), &error), nullptr);
  EXPECT_NE(error.find("none.png"), std::string::npos) << error;
  // One byte is neither a font nor a picture, so both loaders accept a file without decoding it.
  EXPECT_NE(renderer.LoadTexture(file, &error), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(RecordingRenderer, BeginFrameForgetsEarlierCalls) {
  RecordingRenderer renderer(10, 10);
  TexturePtr t = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  renderer.DrawTexture(*t, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, {}, {0, 0, 10, 10});
  renderer.BeginFrame();
  EXPECT_TRUE(renderer.Draws().empty());
  // The frame counter survives the reset that empties the draws.
  EXPECT_EQ(renderer.FramesBegun(), 1);
}

}  // namespace
}  // namespace platform
