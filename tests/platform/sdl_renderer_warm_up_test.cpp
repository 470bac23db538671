#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr RectF kWhole{0, 0, 1, 1};
constexpr RectF kUnbounded{-1e6f, -1e6f, 2e6f, 2e6f};

// A screen that draws two frames: a picture, then half of another over it, blended.
class Screen {
 public:
  Screen() {
    std::string error;
    screen_ = SoftwareScreen::Open(kWidth, kHeight, {}, &error);
    EXPECT_TRUE(screen_) << error;
    red_ = Solid({1, 0, 0, 1});
    blue_ = Solid({0, 0, 1, 0.5f});
  }
  SdlRenderer& Renderer() { return screen_->Renderer(); }

  // Returns whether the frame was drawn, and its pixels.
  bool Frame(int frame, std::vector<std::uint32_t>* pixels) {
    SdlRenderer& renderer = Renderer();
    renderer.BeginFrame();
    renderer.DrawTexture(*red_, {0, 0, 16, 16}, kWhole, {}, {1, 1, 1, 1}, kUnbounded);
    if (frame > 0) {
      renderer.DrawTexture(*blue_, {8, 4, 16, 16}, kWhole, {}, {1, 1, 1, 0.8f}, kUnbounded);
    }
    renderer.EndFrame();
    *pixels = renderer.ReadScreenPixels();
    return renderer.FramePresented();
  }

 private:
  TexturePtr Solid(ColorRGBA color) {
    TexturePtr texture = Renderer().CreateTexture(4, 4, PixelFormat::RGBA8, FilterMode::Bilinear);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
  }
  std::unique_ptr<SoftwareScreen> screen_;
  TexturePtr red_;
  TexturePtr blue_;
};

// The draws made ahead of the first frame go to a pixel of their own: the frames around them
// are the frames of a renderer that never made them, and an unchanged frame stays unchanged.
TEST(SdlRendererWarmUp, ChangesNothingAFrameDraws) {
  Screen plain;
  std::vector<std::uint32_t> first, second, again;
  ASSERT_TRUE(plain.Frame(0, &first));
  ASSERT_TRUE(plain.Frame(1, &second));
  ASSERT_NE(first, second);

  struct Case {
    const char* when;
    bool beforeFirst;
    bool betweenFrames;
  };
  for (const Case& c : {Case{"before the first frame", true, false},
                        Case{"between frames", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.when);
    Screen warmed;
    std::vector<std::uint32_t> pixels;
    if (c.beforeFirst) warmed.Renderer().WarmUpDrawing();
    EXPECT_TRUE(warmed.Frame(0, &pixels));
    EXPECT_EQ(pixels, first);
    if (c.betweenFrames) warmed.Renderer().WarmUpDrawing();
    EXPECT_FALSE(warmed.Frame(0, &pixels)) << "the same frame again is left undrawn";
    EXPECT_EQ(pixels, first);
    EXPECT_TRUE(warmed.Frame(1, &pixels));
    EXPECT_EQ(pixels, second);
  }
}

}  // namespace
}  // namespace platform::sdl
