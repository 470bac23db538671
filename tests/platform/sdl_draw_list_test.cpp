/*
 * Draws frames by hand through the renderer and checks two savings it makes: a frame whose draws
 * match what the screen shows is skipped, and draws hidden under later opaque pictures are left
 * out. Neither may change the pixels, even when a picture is changed, released or filled from the
 * screen halfway through a frame. A test brackets its draws with BeginFrame and EndFrame, then
 * reads the screen back; a counting presenter tells how many frames were shown. The last test
 * checks the box arithmetic alone, without a renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/occluders.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"
#include "sdl_renderer_screen_test.h"

namespace platform::sdl {
namespace {

constexpr RectF kWhole{0, 0, 1, 1};
constexpr RectF kUnbounded{-1e6f, -1e6f, 2e6f, 2e6f};

// The screen of the renderer's tests, its presents counted; frames are drawn by hand here.
class DrawListTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    renderer().SetPresenter([this] { ++presents_; });
  }

  // A picture of one colour; without alpha it is opaque.
  TexturePtr Solid(ColorRGBA color, PixelFormat format = PixelFormat::RGBA8, int width = 4,
                   int height = 4, FilterMode filter = FilterMode::Point) {
    TexturePtr texture = renderer().CreateTexture(width, height, format, filter);
    Fill(*texture, color);
    return texture;
  }
  static void Fill(Texture& texture, ColorRGBA color) {
    for (int y = 0; y < texture.Height(); ++y) {
      for (int x = 0; x < texture.Width(); ++x) texture.SetPixel(x, y, color);
    }
    texture.Apply();
  }
  void Draw(const Texture& texture, RectF dest, ColorRGBA tint = {}, const Affine& transform = {}) {
    renderer().DrawTexture(texture, dest, kWhole, transform, tint, kUnbounded);
  }
  std::vector<std::uint32_t> Pixels() { return renderer().ReadScreenPixels(); }
  std::uint32_t Pixel(int x, int y) { return Pixels()[static_cast<std::size_t>(y * kWidth + x)]; }

  int presents_ = 0;
};

TEST_F(DrawListTest, AFrameThatDrawsWhatTheScreenShowsIsNeitherDrawnNorPresented) {
  TexturePtr red = Solid({1, 0, 0, 1});
  auto frame = [&](RectF dest) {
    renderer().BeginFrame();
    Draw(*red, dest);
    renderer().EndFrame();
    return renderer().FramePresented();
  };
  EXPECT_TRUE(frame({0, 0, 8, 8}));
  const std::vector<std::uint32_t> first = Pixels();
  EXPECT_FALSE(frame({0, 0, 8, 8}));
  EXPECT_EQ(presents_, 1);
  EXPECT_EQ(renderer().FramesSkipped(), 1);
  EXPECT_EQ(Pixels(), first) << "the screen keeps the frame it showed";

  EXPECT_TRUE(frame({8, 0, 8, 8})) << "moved";
  EXPECT_EQ(Pixel(10, 2), kRed);
  EXPECT_EQ(Pixel(2, 2), kBlack);

  // Same texture and same place as the last frame: just the contents differ, so comparing the draw
  // calls alone would miss the change.
  Fill(*red, {0, 1, 0, 1});
  EXPECT_TRUE(frame({8, 0, 8, 8})) << "the picture's pixels changed";
  EXPECT_EQ(Pixel(10, 2), kGreen);

  red->SetFilterMode(FilterMode::Bilinear);
  EXPECT_TRUE(frame({8, 0, 8, 8})) << "drawn with another filter";

  renderer().RedrawNextFrame();
  EXPECT_TRUE(frame({8, 0, 8, 8})) << "the window lost its pixels";
  renderer().SetSkipUnchanged(false);
  EXPECT_TRUE(frame({8, 0, 8, 8})) << "every frame drawn when asked";
  EXPECT_EQ(presents_, 6);
}

TEST_F(DrawListTest, APictureChangedOrDroppedWithinAFrameShowsWhatItWasWhenDrawn) {
  TexturePtr picture = Solid({1, 0, 0, 1});
  renderer().BeginFrame();
  Draw(*picture, {0, 0, 8, 8});
  // The first draw must not pick up this change, even if drawing is put off until EndFrame; the
  // same goes for the last reference dropped below.
  Fill(*picture, {0, 1, 0, 1});
  Draw(*picture, {16, 0, 8, 8});
  TexturePtr dropped = Solid({1, 0, 0, 1});
  Draw(*dropped, {32, 0, 8, 8});
  dropped.reset();
  renderer().EndFrame();
  EXPECT_EQ(Pixel(2, 2), kRed);
  EXPECT_EQ(Pixel(18, 2), kGreen);
  EXPECT_EQ(Pixel(34, 2), kRed);
}

TEST_F(DrawListTest, AScreenReadWithinAFrameSeesWhatWasDrawnBeforeIt) {
  TexturePtr red = Solid({1, 0, 0, 1});
  TexturePtr green = Solid({0, 1, 0, 1});
  TexturePtr copy = renderer().CreateTexture(8, 8, PixelFormat::RGB8, FilterMode::Point);
  // The second round makes the same draws, but ReadScreen has written to copy again, so the frame
  // may not be skipped.
  for (int frame = 0; frame < 2; ++frame) {
    renderer().BeginFrame();
    Draw(*red, {0, 40, 8, 8});
    // Counted from the bottom of the screen, so rows 0 to 8 here are the rows 40 to 48 the red was
    // drawn on. It has to read them before the green covers them.
    copy->ReadScreen({0, 0, 8, 8}, 0, 0);
    Draw(*green, {0, 40, 8, 8});
    Draw(*copy, {16, 40, 8, 8});
    renderer().EndFrame();
    EXPECT_TRUE(renderer().FramePresented()) << "the copy changed, frame " << frame;
    EXPECT_EQ(Pixel(2, 42), kGreen);
    EXPECT_EQ(Pixel(18, 42), kRed) << "frame " << frame;
  }
}

// The same frames with and without leaving out what opaque pictures cover: the same pixels.
TEST_F(DrawListTest, LeavingOutCoveredDrawsChangesNoPixel) {
  TexturePtr backdrop = Solid({0.2f, 0.4f, 0.9f, 1}, PixelFormat::RGB8, 7, 5, FilterMode::Bilinear);
  TexturePtr board = Solid({0.9f, 0.8f, 0.1f, 1}, PixelFormat::RGB8, 3, 3, FilterMode::Point);
  TexturePtr glass =
      Solid({0.1f, 0.9f, 0.3f, 0.5f}, PixelFormat::RGBA8, 5, 5, FilterMode::Bilinear);
  // One opaque pixel in half-transparent glass: the picture as a whole must still not count as
  // covering.
  glass->SetPixel(1, 1, {1, 0, 1, 1});
  glass->Apply();
  // 0.8 and 0.6 make a turn without scaling, since 0.64 + 0.36 = 1, and leave a picture's sides
  // slanted; quarter is a right angle, so its sides stay along the screen's.
  const Affine turned{0.8f, 0.6f, -0.6f, 0.8f, 20, -4};
  const Affine quarter{0, 1, -1, 0, 60, 0};
  struct Scene {
    const char* name;
    std::vector<std::function<void()>> draws;
  };
  const std::vector<Scene> scenes = {
      {"backdrop over the clear", {[&] {
         Draw(*backdrop, {0, 0, kWidth, kHeight});
       }}},
      {"board over part of a backdrop",
       {[&] {
          Draw(*backdrop, {0, 0, kWidth, kHeight});
        },
        [&] {
          Draw(*glass, {10, 10, 30, 20});
        },
        [&] {
          Draw(*glass, {5, 5, 10, 10}, {1, 1, 1, 1}, turned);
        },
        [&] {
          // The edges fall inside pixels (12.4 to 42.4 across, 8.6 to 33.6 down), so a covering
          // box rounded the wrong way would lose pixels at the rim.
          Draw(*board, {12.4f, 8.6f, 30, 25});
        },
        [&] {
          Draw(*glass, {20, 20, 10, 10});
        }}},
      {"glass drawn before the board covers it, and one beside it",
       {[&] {
          // From (14, 10) to (22, 18), wholly inside the board's (12, 8) to (42, 33), so it can be
          // dropped; the next glass is covered in part and must keep the rest.
          Draw(*glass, {14, 10, 8, 8});
        },
        [&] {
          Draw(*glass, {0, 0, 64, 48});
        },
        [&] {
          Draw(*board, {12, 8, 30, 25});
        }}},
      {"a translucent or turned board covers nothing",
       {[&] {
          Draw(*glass, {14, 10, 8, 8});
        },
        [&] {
          Draw(*board, {12, 8, 30, 25}, {1, 1, 1, 0.5f});
        },
        [&] {
          Draw(*backdrop, {20, 4, 20, 20}, {1, 1, 1, 1}, quarter);
        },
        [&] {
          Draw(*board, {-4, -4, 20, 20}, {1, 1, 1, 1}, turned);
        }}},
      {"many boards",
       {[&] {
          Draw(*backdrop, {0, 0, kWidth, kHeight});
        },
        [&] {
          for (int i = 0; i < 12; ++i) {
            const float f = static_cast<float>(i);
            Draw(*board, {f * 5, f * 3, 9, 7});
            Draw(*glass, {f * 4, 40 - f * 3, 9, 6});
          }
        }}},
  };
  for (const Scene& scene : scenes) {
    std::vector<std::uint32_t> frames[2];
    for (int leaveOut = 0; leaveOut < 2; ++leaveOut) {
      renderer().SetLeaveOutCovered(leaveOut == 1);
      // Both rounds make the same draws, so without this the second could be skipped and the first
      // compared with itself.
      renderer().RedrawNextFrame();
      renderer().BeginFrame();
      for (const auto& draw : scene.draws) draw();
      renderer().EndFrame();
      frames[leaveOut] = Pixels();
    }
    EXPECT_EQ(frames[0], frames[1]) << scene.name;
  }
}

TEST(OccludersTest, HidesWhatALaterBoxCoversAndCutsOutTheRest) {
  Occluders occluders;
  // The box is given by its corners, 10 to 20 each way, and belongs to draw 5: it hides draws with
  // a lower number.
  occluders.Add(5, {10, 10, 20, 20});
  EXPECT_TRUE(occluders.Hides(4, {12, 12, 18, 18}));
  EXPECT_FALSE(occluders.Hides(5, {12, 12, 18, 18})) << "not drawn after itself";
  EXPECT_FALSE(occluders.Hides(4, {12, 12, 21, 18}));
  Occluders::Parts parts;
  // The hole in the middle leaves four pieces; adding their areas up to 900 - 100 = 800 catches a
  // piece that is missing or overlaps another.
  ASSERT_EQ(occluders.Uncovered(0, {0, 0, 30, 30}, parts), 4);
  long long area = 0;
  for (int i = 0; i < 4; ++i) area += parts[static_cast<std::size_t>(i)].Area();
  EXPECT_EQ(area, 900 - 100);
  EXPECT_EQ(occluders.Uncovered(0, {12, 12, 18, 18}, parts), 0);
  ASSERT_EQ(occluders.Uncovered(0, {25, 0, 30, 5}, parts), 1);
  EXPECT_EQ(parts[0], (PixelBox{25, 0, 30, 5}));
  EXPECT_EQ(occluders.Uncovered(6, {0, 0, 30, 30}, parts), 1) << "drawn before it";
}

}  // namespace
}  // namespace platform::sdl
