/*
 * Checks copying a screen area into a texture, first through real frames and then through the
 * arithmetic of PlanScreenCopy alone. The frame tests paint three squares with DrawCorner inside
 * Repaint, call ReadScreen while that frame is still open, and look at the result with GetPixel or
 * by drawing the picture in a second frame. Two origins meet here: read areas and picture rows
 * count from the bottom, while GUI rectangles and Pixel() count from the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/render/screen_copy.h"
#include "sdl_renderer_screen_test.h"

namespace platform::sdl {
namespace {

class ReadScreenTest : public ScreenTest {
 protected:
  // Three coloured squares in the bottom-left corner of the screen: red in the corner, green
  // above it, blue to its right.
  void DrawCorner() {
    TexturePtr red = Solid({1, 0, 0, 1});
    TexturePtr green = Solid({0, 1, 0, 1});
    TexturePtr blue = Solid({0, 0, 1, 1});
    gui().DrawTexture({0, 38, 10, 10}, *red);
    gui().DrawTexture({0, 28, 10, 10}, *green);
    gui().DrawTexture({10, 38, 10, 10}, *blue);
  }

  TexturePtr Picture() {
    return renderer().CreateTexture(20, 20, PixelFormat::RGB8, FilterMode::Point);
  }

  // Packs a colour in the layout of kRed and the other constants: alpha in the top byte, then red,
  // green and blue. Rounding turns 1.0 into 255; a channel above 1 would spill into its
  // neighbour's bits.
  static std::uint32_t Argb(ColorRGBA c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0f)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
  }
};

TEST_F(ReadScreenTest, AreaFromTheBottomLeftLandsBottomUpInThePicture) {
  TexturePtr picture = Picture();
  Repaint([&] {
    DrawCorner();
    // The read has to follow the draws, since it takes what the frame holds at that moment.
    picture->ReadScreen({0, 0, 20, 20}, 0, 0);
    picture->Apply();
  });
  // Picture (5, 15) is screen row 48 - 1 - 15 = 32, inside the green square's rows 28..37.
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
    picture->ReadScreen({5, 0, 10, 10}, 8, 4);
  });
  // Screen x 5..9 is red and lands at 8..12; x 10..14 is blue and lands at 13..17. Rows 0..9 land
  // at 4..13, so the four black probes sit one pixel outside each side.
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
  // Changes the CPU side after the read, so Apply must not put the older empty picture back over
  // the red and blue.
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
    picture->ReadScreen({0, 0, 10, 10}, 0, 0);
  });
  picture->Apply();
  EXPECT_EQ(Argb(picture->GetPixel(19, 19)), kWhite);
  EXPECT_EQ(Argb(picture->GetPixel(0, 0)), kRed);
}

// The screen is 10 x 10 and the picture 8 x 8. For "inside" the source top is 10 - 3 - 5 = 2 and
// the destination top 8 - 2 - 5 = 1. In "corner far away" the area does span the screen, but the
// eight picture columns match screen columns near -1e30, so nothing is copied.
TEST(PlanScreenCopyTest, CutsTheAreaToScreenAndPictureAndFlipsRows) {
  struct Case {
    const char* name;
    RectF source;
    int destX, destY;
    bool copies;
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
    ASSERT_EQ(PlanScreenCopy(c.source, c.destX, c.destY, 10, 10, 8, 8, &copy), c.copies) << c.name;
    if (!c.copies) continue;
    EXPECT_EQ(copy.source, c.from) << c.name;
    EXPECT_EQ(copy.dest, c.to) << c.name;
  }
}

}  // namespace
}  // namespace platform::sdl
