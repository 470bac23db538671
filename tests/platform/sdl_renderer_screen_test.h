#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"

namespace platform::sdl {

inline constexpr std::uint32_t kBlack = 0xFF000000u;
inline constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr std::uint32_t kRed = 0xFFFF0000u;
inline constexpr std::uint32_t kGreen = 0xFF00FF00u;
inline constexpr std::uint32_t kBlue = 0xFF0000FFu;

// Ink of a frame: the bounding box of pixels that are not black, in a screen area.
struct Ink {
  int count = 0;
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

}  // namespace platform::sdl
