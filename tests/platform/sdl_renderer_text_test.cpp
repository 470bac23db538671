/*
 * Checks text from line breaking to pixels on the screen. The drawing tests put a label in a fixed
 * box with InkOf and judge the bounding box of the pixels that are not black, so they depend on
 * where glyphs land and not on their exact shapes. Others compare MeasureText with the font's line
 * height, or count created textures to show that drawn text is reused. TextCache and BreakLines
 * are tested alone, without a screen or font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/render/text_cache.h"
#include "platform/sdl/render/text_layout.h"
#include "sdl_renderer_screen_test.h"
#include "support/recording_renderer.h"

namespace platform::sdl {
namespace {

// The drawing tests need this font on the machine: if it cannot be loaded, SetUp fails and they do
// not run.
inline constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextDrawTest : public ScreenTest {
 protected:
  void SetUp() override {
    // Must come first, because renderer() reaches through the screen_ opened there.
    ScreenTest::SetUp();
    std::string error;
    font_ = renderer().LoadFont(kFontPath, 16, &error);
    ASSERT_TRUE(font_) << error;
    style_.name = "text";
    style_.font = font_;
    // Both states are white, so the ink is the same whichever of the two the label uses.
    style_.normal.textColor = {1, 1, 1, 1};
    style_.hover.textColor = {1, 1, 1, 1};
  }

  Ink InkOf(std::string_view text, TextAnchor anchor = TextAnchor::UpperLeft) {
    style_.alignment = anchor;
    Repaint([&] { gui().Label(kBox, text, style_); });
    return AllInk();
  }

  static constexpr RectF kBox{2, 2, 60, 44};
  // As members of the derived class, font_ and style_ are destroyed before the base's gui_ and
  // screen_.
  FontPtr font_;
  Style style_;
};

TEST_F(TextDrawTest, LabelInksItsRectangleOnly) {
  const Ink ink = InkOf("Ação");
  EXPECT_GT(ink.count, 30);
  EXPECT_GE(ink.left, 2);
  EXPECT_GE(ink.top, 2);
  EXPECT_LT(ink.right, 62);
  EXPECT_LT(ink.bottom, 46);
}

TEST_F(TextDrawTest, PortugueseAccentsDrawTheirMarks) {
  // The marks reach above (or, for the cedilla, below) the bare letter, which a missing glyph's
  // box would not.
  struct Case {
    const char* bare;
    const char* marked;
    bool below;
  } cases[] = {
      {"E", "É", false}, {"A", "Ã", false}, {"o", "ô", false}, {"a", "à", false}, {"c", "ç", true}};
  for (const Case& c : cases) {
    const Ink bare = InkOf(c.bare);
    const Ink marked = InkOf(c.marked);
    // The margin of 1 asks for at least two rows beyond the bare letter, more than a one-pixel
    // difference in rounding.
    if (c.below) {
      EXPECT_GT(marked.bottom, bare.bottom + 1) << c.marked;
    } else {
      EXPECT_LT(marked.top, bare.top - 1) << c.marked;
    }
  }
}

TEST_F(TextDrawTest, EachAnchorPutsTheTextInItsPartOfTheRectangle) {
  const TextAnchor anchors[9] = {
      TextAnchor::UpperLeft,  TextAnchor::UpperCenter,  TextAnchor::UpperRight,
      TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
      TextAnchor::LowerLeft,  TextAnchor::LowerCenter,  TextAnchor::LowerRight};
  for (int i = 0; i < 9; ++i) {
    const Ink ink = InkOf("X", anchors[i]);
    ASSERT_GT(ink.count, 0);
    const float cx = static_cast<float>(ink.left + ink.right) / 2.0f;
    const float cy = static_cast<float>(ink.top + ink.bottom) / 2.0f;
    // The anchors are listed row by row, so i % 3 is the column and i / 3 the row. A column is 60
    // / 3 = 20 pixels wide: ink centred at x 32 gives (32 - 2) * 3 / 60 = 1.5, cut to column 1.
    const int column = static_cast<int>((cx - kBox.x) * 3 / kBox.width);
    const int row = static_cast<int>((cy - kBox.y) * 3 / kBox.height);
    EXPECT_EQ(column, i % 3) << "anchor " << i;
    EXPECT_EQ(row, i / 3) << "anchor " << i;
  }
}

TEST_F(TextDrawTest, LineBreaksAndWrappingStackLines) {
  const float line = static_cast<float>(font_->LineHeight());
  const float wordWidth = renderer().MeasureText(*font_, "wrap", 0).x;
  // A wrap of 0 means no limit. One pixel more than the width of "wrap" holds that word but not
  // "wrap me", whatever the font's measures. An empty line between two newlines counts as a line.
  struct Case {
    const char* text;
    float wrap;
    float lines;
  } cases[] = {
      {"wrap me", 0, 1},
      {"wrap\nme", 0, 2},
      {"wrap me", wordWidth + 1, 2},
      {"wrap me", 400, 1},
      {"wrap\n\nme", 0, 3},
      {"unbreakableword", 5, 1},  // a word wider than the line stands alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderer().MeasureText(*font_, c.text, c.wrap).y, c.lines * line) << c.text;
  }
  EXPECT_GT(renderer().MeasureText(*font_, "unbreakableword", 5).x, 5.0f);

  style_.wordWrap = true;
  const Ink wrapped = InkOf("wrap me");
  style_.wordWrap = false;
  const Ink single = InkOf("wrap me");
  // Half a line is enough to ask for: the single line ends at the tail of the "p", while the
  // wrapped text ends with "me", which has no tail, so the ink grows by less than a full line.
  EXPECT_GT(static_cast<float>(wrapped.bottom - wrapped.top),
            static_cast<float>(single.bottom - single.top) + line / 2);
}

TEST_F(TextDrawTest, SteadyFramesCreateNoTextures) {
  Style other = style_;
  other.alignment = TextAnchor::MiddleCenter;
  auto frame = [&](ColorRGBA colour) {
    Repaint([&] {
      gui().SetColor(colour);
      gui().Label({0, 0, 64, 20}, "Olá", style_);
      gui().Label({0, 20, 64, 20}, "Mundo", other);
    });
  };
  frame({1, 1, 1, 1});
  // The counter is compared with its value after the first frame, so textures made earlier do not
  // matter.
  const long afterFirst = renderer().TexturesCreated();
  frame({1, 1, 1, 1});
  EXPECT_EQ(renderer().TexturesCreated(), afterFirst);
  // Text is tinted when drawn, so a fading label reuses its texture too.
  frame({1, 1, 1, 0.5f});
  EXPECT_EQ(renderer().TexturesCreated(), afterFirst);
  Repaint([&] { gui().Label({0, 0, 64, 20}, "Tchau", style_); });
  EXPECT_EQ(renderer().TexturesCreated(), afterFirst + 1);
}

TEST(TextCacheTest, EvictsTheLeastRecentlyUsedEntry) {
  TextCache cache(2);
  auto key = [](const char* text) { return TextKey{1, text, 0.0f, 0}; };
  TexturePtr a =
      std::make_shared<RecordingTexture>(nullptr, 1, 1, PixelFormat::RGBA8, FilterMode::Point);
  TexturePtr b =
      std::make_shared<RecordingTexture>(nullptr, 1, 1, PixelFormat::RGBA8, FilterMode::Point);
  cache.Insert(key("a"), a);
  cache.Insert(key("b"), b);
  // Without this lookup "a" would be the oldest entry, and inserting "c" into the cache of two
  // would drop it instead of "b".
  EXPECT_EQ(cache.Find(key("a")), a);  // now the most recent
  cache.Insert(key("c"), b);
  EXPECT_EQ(cache.Find(key("b")), nullptr);
  EXPECT_EQ(cache.Find(key("a")), a);
  EXPECT_EQ(cache.Size(), 2u);
  // Keys differ by every field.
  EXPECT_EQ(cache.Find(TextKey{2, "a", 0.0f, 0}), nullptr);
  EXPECT_EQ(cache.Find(TextKey{1, "a", 10.0f, 0}), nullptr);
  EXPECT_EQ(cache.Find(TextKey{1, "a", 0.0f, 2}), nullptr);
}

TEST(BreakLinesTest, BreaksAtNewlinesAndGreedilyAtSpaces) {
  // One pixel per byte.
  auto measure = [](std::string_view line) { return static_cast<int>(line.size()); };
  // A line may fill the limit exactly: "ab cd" is 5 wide and stays whole at 5, but breaks at 4 and
  // loses the space. Empty text gives one empty line, and a trailing newline adds one.
  struct Case {
    const char* text;
    float wrap;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"", 0, {""}},
      {"ab cd", 0, {"ab cd"}},
      {"ab cd", 5, {"ab cd"}},
      {"ab cd", 4, {"ab", "cd"}},
      {"ab cd ef", 5, {"ab cd", "ef"}},
      {"abcdefg hi", 3, {"abcdefg", "hi"}},
      {"ab\ncd", 0, {"ab", "cd"}},
      {"ab\n", 0, {"ab", ""}},
      {"ab cd\nef gh", 4, {"ab", "cd", "ef", "gh"}},
  };
  for (const Case& c : cases) {
    const TextLines result = BreakLines(c.text, c.wrap, measure);
    EXPECT_EQ(result.lines, c.lines) << '"' << c.text << "\" wrap " << c.wrap;
  }
  // The width is that of the widest line, here "efghij" with 6, even though it exceeds the limit
  // of 4.
  EXPECT_EQ(BreakLines("ab cd\nefghij", 4, measure).width, 6);
}

}  // namespace
}  // namespace platform::sdl
