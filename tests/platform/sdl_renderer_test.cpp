/*
 * Draws through a software screen and reads the pixels back, to check where textures and text
 * land, how transforms, clips and wrap modes act on them, and what a read of the screen puts into
 * a texture. Repaint() runs a test's drawing inside one frame and one GUI event, then stores the
 * screen in pixels_, which Pixel() and InkIn() read, so their answers are about the last frame.
 * Screen pixels count from the top left, while texture rows and ReadScreen() areas count from the
 * bottom. The tests without a fixture call the text cache, line breaking, copy planning, quad
 * clipping and wrapping directly, with exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/sdl/render/quad.h"
#include "platform/sdl/render/screen_copy.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/sdl/render/text_cache.h"
#include "platform/sdl/render/text_layout.h"
#include "support/recording_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/sdl/render/text_cache.h"
#include "platform/sdl/render/text_layout.h"
#include "support/recording_renderer.h"

namespace platform::sdl {
namespace {

inline constexpr std::uint32_t kBlack = 0xFF000000u;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kRed = 0xFFFF0000u;
inline constexpr std::uint32_t kGreen = 0xFF00FF00u;
inline constexpr std::uint32_t kBlue = 0xFF0000FFu;
inline constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Ink of a frame: the bounding box of pixels that are not black, in a screen area.
struct Ink {
  int count = 0;
  // Starting values no screen pixel has, so the first inked pixel replaces all four. Afterwards
  // right and bottom are the last inked column and row, not one past them. Without ink the values
  // stay as they are, so look at count first.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// A software screen with a GUI over it; a test draws one frame in Repaint() and reads pixels.
class ScreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override {
    std::string error;
    screen_ = SoftwareScreen::Open(kWidth, kHeight, {}, &error);
    // A fatal failure in SetUp() makes googletest skip the test body, so tests may use the screen
    // and the GUI unchecked.
    ASSERT_TRUE(screen_) << error;
    gui_ = std::make_unique<Gui>(screen_->Renderer());
  }

  SdlRenderer& renderer() { return screen_->Renderer(); }
  Gui& gui() { return *gui_; }

  // Draws one frame: `draw` runs inside the GUI's repaint event.
  template <typename Draw>
  void Repaint(Draw draw) {
    renderer().BeginFrame();
    gui().BeginEvent(GuiEventType::Repaint, {});
    draw();
    gui().EndEvent();
    renderer().EndFrame();
    // The pixels are read after EndFrame(), from a finished frame. Checks belong after Repaint(),
    // not inside `draw`, where pixels_ still holds the frame before.
    pixels_ = renderer().ReadScreenPixels();
    ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kWidth * kHeight));
  }

  // Screen pixel of the last frame, origin top-left.
  std::uint32_t Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
  }

  TexturePtr Solid(ColorRGBA color, int width = 1, int height = 1) {
    TexturePtr texture =
        renderer().CreateTexture(width, height, PixelFormat::RGBA8, FilterMode::Point);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
  }

  // Pixels of the last frame that are not black, inside the area [x0, x1) x [y0, y1).
  Ink InkIn(int x0, int y0, int x1, int y1) const {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (Pixel(x, y) == kBlack) continue;
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
  Ink AllInk() const { return InkIn(0, 0, kWidth, kHeight); }

  std::unique_ptr<SoftwareScreen> screen_;
  std::unique_ptr<Gui> gui_;
  std::vector<std::uint32_t> pixels_;
};

// Maps (x, y) to (c x - s y + tx, s x + c y + ty). With y running down the screen, a positive
// angle turns clockwise: 90 degrees about (30, 4) gives tx = 34 and ty = -26, and takes (40, 4),
// 10 to the right of the pivot, to (30, 14), 10 below it.
Affine Rotation(float degrees, Vec2 pivot) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  // Turn about the pivot: translate it to the origin, rotate, move it back.
  return {c, s, -s, c, pivot.x - c * pivot.x + s * pivot.y, pivot.y - s * pivot.x - c * pivot.y};
}

using TextureDrawTest = ScreenTest;

TEST_F(TextureDrawTest, StretchedTextureFillsItsRectangleWithEachTexelInPlace) {
  // Row 0 is the bottom row of the picture.
  TexturePtr texture = renderer().CreateTexture(2, 2, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {0, 0, 1, 1});
  texture->SetPixel(1, 1, {1, 1, 1, 1});
  texture->Apply();
  Repaint([&] { gui().DrawTexture({10, 10, 40, 20}, *texture, ScaleMode::StretchToFill); });

  // A texel covers 20x10 pixels. The checks take the first and last pixel of each block and pixels
  // just past the edges: the rectangle holds x 10 to 49 and y 10 to 29.
  struct Case {
    int x, y;
    std::uint32_t expected;
  } cases[] = {
      {10, 20, kRed},  {29, 29, kRed},   {30, 20, kGreen}, {49, 29, kGreen},
      {10, 10, kBlue}, {29, 19, kBlue},  {30, 10, kWhite}, {49, 19, kWhite},
      {9, 15, kBlack}, {50, 15, kBlack}, {20, 9, kBlack},  {20, 30, kBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
  }
}

TEST_F(TextureDrawTest, TintMultipliesOnBothTheCopyAndTheGeometryPath) {
  TexturePtr white = Solid({1, 1, 1, 1});
  Repaint([&] {
    gui().SetColor({1, 0, 0, 1});
    gui().DrawTexture({0, 0, 10, 10}, *white);
    gui().SetColor({0, 1, 0, 1});
    // The pivot is the centre of the square drawn next, so pixel (40, 20) stays covered at any
    // angle. The turn is set after the first draw, which remains upright.
    gui().RotateAroundPivot(30.0f, {40, 20});
    gui().DrawTexture({30, 10, 20, 20}, *white);
  });
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(40, 20), kGreen);
}

TEST_F(TextureDrawTest, RotatedQuadCoversTheTurnedBandOnly) {
  TexturePtr white = Solid({1, 1, 1, 1});
  // A band 40 long and 6 thick from (10, 10), turned 45 degrees clockwise about its start.
  Repaint([&] {
    gui().RotateAroundPivot(45.0f, {10, 10});
    gui().DrawTexture({10, 7, 40, 6}, *white);
  });
  EXPECT_EQ(Pixel(24, 24), kWhite);  // 20 along the band
  EXPECT_EQ(Pixel(34, 34), kWhite);  // 34 along
  EXPECT_EQ(Pixel(30, 10), kBlack);  // where the band lay before turning
  EXPECT_EQ(Pixel(45, 45), kBlack);  // 49 along: past its end
  // (20, 10) from the pivot is 21 along the band but 7 off its centre line, and half its thickness
  // is 3.
  EXPECT_EQ(Pixel(30, 20), kBlack);  // beside it
}

TEST_F(TextureDrawTest, RightAngledTurnsAndMirrorsPutEveryCornerInPlace) {
  // Picture rows count from the bottom: the top row is red, green; the bottom blue, white.
  TexturePtr texture = renderer().CreateTexture(2, 2, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 1, {1, 0, 0, 1});
  texture->SetPixel(1, 1, {0, 1, 0, 1});
  texture->SetPixel(0, 0, {0, 0, 1, 1});
  texture->SetPixel(1, 0, {1, 1, 1, 1});
  texture->Apply();
  struct Case {
    const char* name;
    // An Affine {a, b, c, d, tx, ty} gives x' = a x + c y + tx and y' = b x + d y + ty. The
    // quarter clockwise, {0, 1, -1, 0, 30, 10}, gives x' = 30 - y and y' = x + 10: the red
    // top-left corner (0, 0) lands on (30, 10), the top right.
    Affine transform;  // maps the square (0, 0, 20, 20) onto (10, 10, 20, 20)
    RectF uv;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"upright", {1, 0, 0, 1, 10, 10}, {0, 0, 1, 1}, kRed, kGreen, kBlue, kWhite},
      {"mirrored across", {-1, 0, 0, 1, 30, 10}, {0, 0, 1, 1}, kGreen, kRed, kWhite, kBlue},
      {"mirrored upside down", {1, 0, 0, -1, 10, 30}, {0, 0, 1, 1}, kBlue, kWhite, kRed, kGreen},
      {"half turn", {-1, 0, 0, -1, 30, 30}, {0, 0, 1, 1}, kWhite, kBlue, kGreen, kRed},
      {"quarter clockwise", {0, 1, -1, 0, 30, 10}, {0, 0, 1, 1}, kBlue, kRed, kWhite, kGreen},
      {"quarter anticlockwise", {0, -1, 1, 0, 10, 30}, {0, 0, 1, 1}, kGreen, kWhite, kRed, kBlue},
      {"transposed", {0, 1, 1, 0, 10, 10}, {0, 0, 1, 1}, kRed, kBlue, kGreen, kWhite},
      {"transposed the other way",
       {0, -1, -1, 0, 30, 30},
       {0, 0, 1, 1},
       kWhite,
       kGreen,
       kBlue,
       kRed},
      {"mirrored uv", {1, 0, 0, 1, 10, 10}, {1, 0, -1, 1}, kGreen, kRed, kWhite, kBlue},
  };
  for (const Case& c : cases) {
    Repaint([&] {
      renderer().DrawTexture(*texture, {0, 0, 20, 20}, c.uv, c.transform, {1, 1, 1, 1},
                             {-100, -100, 200, 200});
    });
    EXPECT_EQ(Pixel(15, 15), c.topLeft) << c.name;
    EXPECT_EQ(Pixel(25, 15), c.topRight) << c.name;
    EXPECT_EQ(Pixel(15, 25), c.bottomLeft) << c.name;
    EXPECT_EQ(Pixel(25, 25), c.bottomRight) << c.name;
    EXPECT_EQ(Pixel(9, 15), kBlack) << c.name;
    EXPECT_EQ(Pixel(30, 25), kBlack) << c.name;
  }
}

TEST_F(TextureDrawTest, GroupClipsEverythingBeyondIt) {
  TexturePtr white = Solid({1, 1, 1, 1});
  Repaint([&] {
    gui().BeginGroup({10, 10, 30, 20});
    // Moved by the group's origin, this rectangle spans (-10, -10) to (90, 90), more than the
    // whole screen, so only the group's edge can leave a pixel black.
    gui().DrawTexture({-20, -20, 100, 100}, *white);
    gui().EndGroup();
  });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 10 && y < 30;
      ASSERT_EQ(Pixel(x, y), inside ? kWhite : kBlack) << "at " << x << "," << y;
    }
  }
}

TEST_F(TextureDrawTest, QuarterTurnKeepsTheTexelOrderAndClipsAlongLocalEdges) {
  TexturePtr texture = renderer().CreateTexture(4, 1, PixelFormat::RGBA8, FilterMode::Point);
  const ColorRGBA colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, colours[x]);
  texture->Apply();
  // A band 40 long, turned a quarter clockwise about (30, 4): it runs down from y 4. The local
  // clip keeps its first half, which still shows the picture's first two texels.
  Repaint([&] {
    // The turn maps local (x, y) to (34 - y, x - 26). The whole band would cover x 26 to 34 and y
    // 4 to 44; the clip's local x 30 to 50 leaves y 4 to 24. A texel is 10 long, so red ends at y
    // 14 and green at 24.
    renderer().DrawTexture(*texture, {30, 0, 40, 8}, {0, 0, 1, 1}, Rotation(90.0f, {30, 4}),
                           {1, 1, 1, 1}, {30, 0, 20, 8});
  });
  EXPECT_EQ(Pixel(30, 8), kRed);
  EXPECT_EQ(Pixel(30, 18), kGreen);
  EXPECT_EQ(Pixel(30, 25), kBlack);
  EXPECT_EQ(Pixel(30, 40), kBlack);
  EXPECT_EQ(Pixel(25, 8), kBlack);
}

TEST_F(TextureDrawTest, ClipCutsAnObliqueQuadAlongItsOwnEdges) {
  TexturePtr white = Solid({1, 1, 1, 1});
  // A band 40 long and 6 thick from (10, 10), turned 45 degrees; the clip keeps the first half
  // of its length and the half of its thickness above the centre line.
  Repaint([&] {
    // The clip's local y 7 to 10 is the side above the centre line at y 10. Pixels (18, 16) and
    // (16, 18) are equally far along, 1.4 to either side of that line, so together they show that
    // the cut follows the turned edge.
    renderer().DrawTexture(*white, {10, 7, 40, 6}, {0, 0, 1, 1}, Rotation(45.0f, {10, 10}),
                           {1, 1, 1, 1}, {10, 7, 20, 3});
  });
  EXPECT_EQ(Pixel(18, 16), kWhite);  // 10 along, kept side
  EXPECT_EQ(Pixel(21, 19), kWhite);  // 15 along, kept side
  EXPECT_EQ(Pixel(16, 18), kBlack);  // 10 along, cut side
  EXPECT_EQ(Pixel(28, 26), kBlack);  // 25 along: past the clip
}

TEST_F(TextureDrawTest, RepeatWrapTilesThePictureAndClampStretchesItsEdge) {
  TexturePtr texture = renderer().CreateTexture(2, 1, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->Apply();
  texture->SetWrapMode(WrapMode::Repeat);
  Repaint([&] {
    // Two repetitions in 40 pixels: a copy is 20 wide and a texel 10, so x 5, 15, 25 and 35 fall
    // in the middle of a texel.
    renderer().DrawTexture(*texture, {0, 0, 40, 4}, {0, 0, 2, 1}, {}, {1, 1, 1, 1}, {0, 0, 64, 48});
  });
  const std::uint32_t repeated[4] = {Pixel(5, 1), Pixel(15, 1), Pixel(25, 1), Pixel(35, 1)};
  EXPECT_EQ(repeated[0], kRed);
  EXPECT_EQ(repeated[1], kGreen);
  EXPECT_EQ(repeated[2], kRed);
  EXPECT_EQ(repeated[3], kGreen);

  // The new wrap mode counts at the next draw with no Apply(). Now u 1 to 2 lies past the picture,
  // and the right 20 pixels show its last texel, green.
  texture->SetWrapMode(WrapMode::Clamp);
  Repaint([&] {
    renderer().DrawTexture(*texture, {0, 0, 40, 4}, {0, 0, 2, 1}, {}, {1, 1, 1, 1}, {0, 0, 64, 48});
  });
  EXPECT_EQ(Pixel(5, 1), kRed);
  EXPECT_EQ(Pixel(15, 1), kGreen);
  EXPECT_EQ(Pixel(35, 1), kGreen);
}

TEST_F(TextureDrawTest, NonsenseGeometryDrawsNothingAndAnAbsurdUvIsClamped) {
  TexturePtr white = Solid({1, 1, 1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const RectF all{0, 0, 64, 48};
  const ColorRGBA tint{1, 1, 1, 1};
  Repaint([&] {
    // Each of the first five draws has one bad value: a NaN position, an infinite width, a NaN in
    // the transform, a NaN in the clip, a zero width. They aim at the top-left corner, away from
    // the last draw, so the loop below would find any pixel they left.
    renderer().DrawTexture(*white, {nan, 0, 10, 10}, {0, 0, 1, 1}, {}, tint, all);
    renderer().DrawTexture(*white, {0, 0, inf, 10}, {0, 0, 1, 1}, {}, tint, all);
    renderer().DrawTexture(*white, {0, 0, 10, 10}, {0, 0, 1, 1}, {nan, 0, 0, 1, 0, 0}, tint, all);
    renderer().DrawTexture(*white, {0, 0, 10, 10}, {0, 0, 1, 1}, {}, tint, {0, 0, nan, 10});
    renderer().DrawTexture(*white, {0, 0, 0, 10}, {0, 0, 1, 1}, {}, tint, all);
    // A million repetitions are not drawn one by one.
    renderer().DrawTexture(*white, {20, 20, 10, 10}, {0, 0, 1e30f, 1}, {}, tint, all);
  });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 20 && x < 30 && y >= 20 && y < 30;
      ASSERT_EQ(Pixel(x, y), inside ? kWhite : kBlack) << "at " << x << "," << y;
    }
  }
}

TEST_F(TextureDrawTest, TexturesOfUnusableSizesExistButDrawNothing) {
  // An empty side, a negative one, and 2^20 squared, whose 2^40 pixels do not fit a 32-bit count.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{-3, 4}, std::pair{1 << 20, 1 << 20}}) {
    TexturePtr texture = renderer().CreateTexture(w, h, PixelFormat::RGB8, FilterMode::Point);
    ASSERT_TRUE(texture);
    texture->SetPixel(0, 0, {1, 1, 1, 1});
    texture->Apply();
    texture->ReadScreen({0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f);
    Repaint([&] { gui().DrawTexture({0, 0, 10, 10}, *texture); });
    EXPECT_EQ(Pixel(5, 5), kBlack);
  }
}

class TextDrawTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    std::string error;
    font_ = renderer().LoadFont(kFontPath, 16, &error);
    ASSERT_TRUE(font_) << error;
    style_.name = "text";
    style_.font = font_;
    style_.normal.textColor = {1, 1, 1, 1};
    // Hover has the same colour, so the ink does not depend on where the GUI takes the pointer to
    // be.
    style_.hover.textColor = {1, 1, 1, 1};
  }

  // Draws a frame with the text alone and returns its ink over the whole screen, so ink outside
  // kBox counts too. The anchor stays set in style_ for later draws.
  Ink InkOf(std::string_view text, TextAnchor anchor = TextAnchor::UpperLeft) {
    style_.alignment = anchor;
    Repaint([&] { gui().Label(kBox, text, style_); });
    return AllInk();
  }

  static constexpr RectF kBox{2, 2, 60, 44};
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
    if (c.below) {
      // The margin asks for a difference of at least two rows, so one row of smoothing does not
      // pass as a mark.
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
    // Finds the third of the box that holds the ink's centre: a centre at x 32 gives (32 - 2) * 3
    // / 60 = 1.5, so column 1. The anchors are listed in reading order, so i % 3 is the expected
    // column and i / 3 the row.
    const int column = static_cast<int>((cx - kBox.x) * 3 / kBox.width);
    const int row = static_cast<int>((cy - kBox.y) * 3 / kBox.height);
    EXPECT_EQ(column, i % 3) << "anchor " << i;
    EXPECT_EQ(row, i / 3) << "anchor " << i;
  }
}

TEST_F(TextDrawTest, LineBreaksAndWrappingStackLines) {
  const float line = static_cast<float>(font_->LineHeight());
  const float wordWidth = renderer().MeasureText(*font_, "wrap", 0).x;
  // A wrap of 0 means no wrapping, and wordWidth + 1 has room for "wrap" but not for "wrap me".
  // The empty line between two breaks takes a full line height as well.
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
  // Taken once both labels have their textures: from here a repeated frame must add none, and one
  // new text exactly one.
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
  EXPECT_EQ(cache.Find(key("a")), a);  // now the most recent
  // The cache holds two entries. The Find above made "a" the more recently used, so this third one
  // pushes out "b".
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
  // Wrap is a byte count here: "ab cd" is 5 bytes, so it fits a wrap of 5 and breaks at 4, and the
  // space at the break belongs to neither line. An empty text is still one line, and a final
  // newline opens an empty one.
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
  // The width is that of the widest line, here the unbreakable "efghij": 6, although the wrap is
  // 4.
  EXPECT_EQ(BreakLines("ab cd\nefghij", 4, measure).width, 6);
}

class ReadScreenTest : public ScreenTest {
 protected:
  // Three coloured squares in the bottom-left corner of the screen: red in the corner, green
  // above it, blue to its right.
  void DrawCorner() {
    TexturePtr red = Solid({1, 0, 0, 1});
    TexturePtr green = Solid({0, 1, 0, 1});
    TexturePtr blue = Solid({0, 0, 1, 1});
    // The screen is 48 high, so y 38 to 48 is its bottom ten rows. Counted from the bottom, as
    // ReadScreen() does, red and blue fill rows 0 to 9 and green 10 to 19.
    gui().DrawTexture({0, 38, 10, 10}, *red);
    gui().DrawTexture({0, 28, 10, 10}, *green);
    gui().DrawTexture({10, 38, 10, 10}, *blue);
  }

  TexturePtr Picture() {
    return renderer().CreateTexture(20, 20, PixelFormat::RGB8, FilterMode::Point);
  }

  static std::uint32_t Argb(ColorRGBA c) {
    // Rounding brings a channel stored as a byte back exactly after its trip through a float.
    // Values are expected in 0 to 1: a larger one could spill into the neighbouring channel.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
  }
};

TEST_F(ReadScreenTest, AreaFromTheBottomLeftLandsBottomUpInThePicture) {
  TexturePtr picture = Picture();
  Repaint([&] {
    DrawCorner();
    // The read stands inside the frame, after the squares are drawn. Picture row 15 is screen row
    // 48 - 1 - 15 = 32, which is in the green square.
    picture->ReadScreen({0, 0, 20, 20}, 0, 0);
    picture->Apply();
  });
  struct Case {
    int x, y;
    std::uint32_t expected;
  } inPicture[] = {{0, 0, kRed}, {9, 9, kRed}, {5, 15, kGreen}, {15, 5, kBlue}, {15, 15, kBlack}};
  for (const Case& c : inPicture) {
    EXPECT_EQ(Argb(picture->GetPixel(c.x, c.y)), c.expected) << "picture " << c.x << "," << c.y;
  }
  // Drawn back, the picture shows the corner the right way up.
  Repaint([&] { gui().DrawTexture({30, 0, 20, 20}, *picture); });
  const Case onScreen[] = {{30, 19, kRed}, {32, 5, kGreen}, {45, 15, kBlue}, {45, 5, kBlack}};
  for (const Case& c : onScreen) {
    EXPECT_EQ(Pixel(c.x, c.y), c.expected) << "screen " << c.x << "," << c.y;
  }
}

TEST_F(ReadScreenTest, OffsetReadLandsAtItsLowerLeftCornerAndLeavesTheRest) {
  TexturePtr picture = Picture();
  // The strip x 5..15 of the bottom ten rows: half red, half blue.
  Repaint([&] {
    DrawCorner();
    // Screen x 5 to 14 goes to picture x 8 to 17, so the red-blue edge at screen x 10 falls at 13;
    // rows 0 to 9 go to 4 to 13. GetPixel() has to show the result without an Apply().
    picture->ReadScreen({5, 0, 10, 10}, 8, 4);
  });
  struct Case {
    int x, y;
    std::uint32_t expected;
  } cases[] = {{8, 4, kRed},   {12, 13, kRed}, {13, 4, kBlue},  {17, 13, kBlue},
               {7, 4, kBlack}, {8, 3, kBlack}, {8, 14, kBlack}, {18, 4, kBlack}};
  for (const Case& c : cases) {
    EXPECT_EQ(Argb(picture->GetPixel(c.x, c.y)), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(ReadScreenTest, ApplyAfterAReadKeepsWhatWasReadBesideNewPixels) {
  TexturePtr picture = Picture();
  picture->GetPixel(0, 0);  // the CPU side now holds the empty picture
  Repaint([&] {
    DrawCorner();
    picture->ReadScreen({0, 0, 20, 20}, 0, 0);
  });
  // The read has to reach the CPU-side pixels too. If they still held the empty picture, the
  // Apply() after this single new pixel would put that emptiness over the squares just read.
  picture->SetPixel(19, 19, {1, 1, 1, 1});
  picture->Apply();
  Repaint([&] { gui().DrawTexture({30, 0, 20, 20}, *picture); });
  EXPECT_EQ(Pixel(30, 19), kRed);
  EXPECT_EQ(Pixel(45, 15), kBlue);
  EXPECT_EQ(Pixel(49, 0), kWhite);
}

TEST_F(ReadScreenTest, PixelsSetBeforeAReadAreKeptOutsideTheReadArea) {
  TexturePtr picture = Picture();
  picture->SetPixel(19, 19, {1, 1, 1, 1});  // not applied yet
  Repaint([&] {
    DrawCorner();
    // The read covers only the lower-left 10x10, so the pending white pixel at (19, 19) must
    // survive both the read and the Apply() after it.
    picture->ReadScreen({0, 0, 10, 10}, 0, 0);
  });
  picture->Apply();
  EXPECT_EQ(Argb(picture->GetPixel(19, 19)), kWhite);
  EXPECT_EQ(Argb(picture->GetPixel(0, 0)), kRed);
}

TEST(PlanScreenCopyTest, CutsTheAreaToScreenAndPictureAndFlipsRows) {
  struct Case {
    const char* name;
    RectF source;
    int destX, destY;
    bool copies;
    // The source and destination passed in count from the bottom left, these from the top left.
    // For "inside", the screen is 10 high, so y 3 with height 5 becomes 10 - 3 - 5 = 2; in the
    // picture, 8 high, y 2 becomes 8 - 2 - 5 = 1.
    RectI from, to;  // top-left origin
  } cases[] = {
      {"inside", {2, 3, 4, 5}, 1, 2, true, {2, 2, 4, 5}, {1, 1, 4, 5}},
      {"left of and below the screen", {-2, -3, 5, 5}, 0, 0, true, {0, 8, 3, 2}, {2, 3, 3, 2}},
      {"past the picture", {0, 0, 10, 10}, 6, 6, true, {0, 8, 2, 2}, {6, 0, 2, 2}},
      {"before the picture", {0, 0, 5, 5}, -3, -1, true, {3, 5, 2, 4}, {0, 4, 2, 4}},
      {"fractions cut down", {1.7f, 0.2f, 3.9f, 2.5f}, 0, 0, true, {1, 8, 3, 2}, {0, 6, 3, 2}},
      {"huge", {0, 0, 1e30f, 1e30f}, 0, 0, true, {0, 2, 8, 8}, {0, 0, 8, 8}},
      {"corner far away", {-1e30f, -1e30f, 2e30f, 2e30f}, 0, 0, false, {}, {}},
      {"off the screen", {20, 0, 5, 5}, 0, 0, false, {}, {}},
      {"empty", {2, 2, 0, 5}, 0, 0, false, {}, {}},
      {"not a number", {std::nanf(""), 0, 5, 5}, 0, 0, false, {}, {}},
      {"off the picture", {0, 0, 5, 5}, 8, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    ScreenCopy copy;
    // A cut on one side moves the other: source {-2, -3, 5, 5} loses 2 columns and 3 rows, and the
    // rest lands at (2, 3) from the picture's bottom left. Fractions are dropped from each number
    // by itself, so a width of 3.9 is 3 even from x 1.7. A corner at -1e30 copies nothing, because
    // the part on the screen would land far past the picture.
    ASSERT_EQ(PlanScreenCopy(c.source, c.destX, c.destY, 10, 10, 8, 8, &copy), c.copies) << c.name;
    if (!c.copies) continue;
    EXPECT_EQ(copy.source, c.from) << c.name;
    EXPECT_EQ(copy.dest, c.to) << c.name;
  }
}

TEST(ClipQuadTest, CutsTheUvByTheSameFractionsAsTheRectangle) {
  // The uv is cut by share: a clip from y 30 of 40 skips three quarters, so uv y starts at 0.75
  // with 0.25 left. A negative uv width follows the same sum, 1 + 0.5 * -1 = 0.5. Rectangles that
  // only share an edge have no common area and count as not visible.
  struct Case {
    const char* name;
    Quad quad;
    RectF clip;
    bool visible;
    Quad expected;
  } cases[] = {
      {"inside",
       {{10, 10, 20, 20}, {0, 0, 1, 1}},
       {0, 0, 100, 100},
       true,
       {{10, 10, 20, 20}, {0, 0, 1, 1}}},
      {"left half",
       {{10, 10, 20, 20}, {0, 0, 1, 1}},
       {0, 0, 20, 100},
       true,
       {{10, 10, 10, 20}, {0, 0, 0.5f, 1}}},
      {"bottom quarter of a sub-picture",
       {{0, 0, 10, 40}, {0.5f, 0, 0.5f, 1}},
       {0, 30, 10, 10},
       true,
       {{0, 30, 10, 10}, {0.5f, 0.75f, 0.5f, 0.25f}}},
      {"mirrored uv",
       {{0, 0, 10, 10}, {1, 0, -1, 1}},
       {5, 0, 5, 10},
       true,
       {{5, 0, 5, 10}, {0.5f, 0, -0.5f, 1}}},
      {"touching edge", {{0, 0, 10, 10}, {0, 0, 1, 1}}, {10, 0, 5, 5}, false, {}},
      {"empty clip", {{0, 0, 10, 10}, {0, 0, 1, 1}}, {2, 2, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    Quad quad = c.quad;
    ASSERT_EQ(ClipQuad(c.clip, &quad), c.visible) << c.name;
    if (!c.visible) continue;
    EXPECT_EQ(quad.dest, c.expected.dest) << c.name;
    EXPECT_EQ(quad.uv, c.expected.uv) << c.name;
  }
}

TEST(WrapPiecesTest, SplitsAtEveryRepetitionAndFoldsIntoThePicture) {
  const Quad twice{{0, 0, 40, 10}, {0, 0, 2, 1}};
  const std::vector<Quad> repeated = WrapPieces(twice, WrapMode::Repeat, 64);
  ASSERT_EQ(repeated.size(), 2u);
  EXPECT_EQ(repeated[0].dest, (RectF{0, 0, 20, 10}));
  EXPECT_EQ(repeated[1].dest, (RectF{20, 0, 20, 10}));
  for (const Quad& q : repeated) EXPECT_EQ(q.uv, (RectF{0, 0, 1, 1}));

  // Clamped, the part past the picture shows its last column stretched.
  const std::vector<Quad> clamped = WrapPieces(twice, WrapMode::Clamp, 64);
  ASSERT_EQ(clamped.size(), 2u);
  // Both ends of u lie on the picture's right edge, and that zero width is what stretches the last
  // column over the piece.
  EXPECT_EQ(clamped[1].uv, (RectF{1, 0, 0, 1}));

  // A start inside a repetition.
  const std::vector<Quad> shifted =
      WrapPieces({{0, 0, 10, 10}, {0.5f, 0, 1, 1}}, WrapMode::Repeat, 64);
  // Here u runs from 0.5 to 1.5 and is split at 1, halfway along the 10 pixels; the second part
  // folds back to start at 0.
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_EQ(shifted[0].uv, (RectF{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(shifted[1].uv, (RectF{0, 0, 0.5f, 1}));
  EXPECT_EQ(shifted[1].dest, (RectF{5, 0, 5, 10}));

  // Too many repetitions: one clamped quad instead.
  const std::vector<Quad> flood =
      WrapPieces({{0, 0, 10, 10}, {0, 0, 1e6f, 1}}, WrapMode::Repeat, 64);
  ASSERT_EQ(flood.size(), 1u);
  // A million repetitions are far beyond the 64 passed in, so the uv is cut to 0 to 1 and the
  // picture is shown once.
  EXPECT_EQ(flood[0].uv, (RectF{0, 0, 1, 1}));
}

}  // namespace
}  // namespace platform::sdl
