// The finished frame shown in a window's output: the screen pixel for pixel when the sizes
// agree, scaled into the letterbox otherwise, and every pixel outside it black, whatever the
// output held before (a window's back buffer keeps no frame of ours).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/render/sdl_renderer.h"

namespace platform::sdl {
namespace {

constexpr int kScreenWidth = 16;
constexpr int kScreenHeight = 9;
constexpr std::uint32_t kStale = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// The software renderer over a surface of the output's size stands for the window.
class PresentTest : public ::testing::Test {
 protected:
  void Open(int outputWidth, int outputHeight) {
    output_ =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(output_, nullptr) << SDL_GetError();
    sdlRenderer_ = SDL_CreateSoftwareRenderer(output_);
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    std::string error;
    renderer_ = SdlRenderer::Create(sdlRenderer_, kScreenWidth, kScreenHeight, nullptr, &error);
    ASSERT_TRUE(renderer_) << error;
    renderer_->SetPresenter([this] { renderer_->PresentLetterboxed(); });
    // A frame of two halves, so that the scaled copy must land where the letterbox says.
    picture_ =
        renderer_->CreateTexture(kScreenWidth, kScreenHeight, PixelFormat::RGB8, FilterMode::Point);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        picture_->SetPixel(x, y,
                           x < kScreenWidth / 2 ? ColorRGBA{1, 0, 0, 1} : ColorRGBA{0, 0, 1, 1});
      }
    }
    picture_->Apply();
  }

  void TearDown() override {
    picture_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (output_) SDL_FreeSurface(output_);
  }

  // Draws the frame and presents it over an output left full of another colour.
  void Present() {
    SDL_FillRect(output_, nullptr, kStale);
    renderer_->RedrawNextFrame();
    renderer_->BeginFrame();
    const RectF whole{0, 0, kScreenWidth, kScreenHeight};
    renderer_->DrawTexture(*picture_, whole, {0, 0, 1, 1}, Affine{}, {1, 1, 1, 1}, whole);
    renderer_->EndFrame();
    ASSERT_TRUE(renderer_->FramePresented());
  }

  std::uint32_t Output(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(output_->pixels) + y * output_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }

  SDL_Surface* output_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  TexturePtr picture_;
};

TEST_F(PresentTest, AnOutputOfTheScreensSizeShowsItPixelForPixel) {
  Open(kScreenWidth, kScreenHeight);
  Present();
  const std::vector<std::uint32_t> screen = renderer_->ReadScreenPixels();
  ASSERT_EQ(screen.size(), std::size_t{kScreenWidth} * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(Output(x, y), screen[static_cast<std::size_t>(y * kScreenWidth + x)])
          << x << "," << y;
    }
  }
}

TEST_F(PresentTest, OtherShapesShowTheFrameInTheLetterboxAndBlackBars) {
  const struct { int width, height; } outputs[] = {{40, 9}, {16, 30}, {33, 19}, {8, 8}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(std::to_string(output.width) + "x" + std::to_string(output.height));
    Open(output.width, output.height);
    Present();
    const RectI box = LetterboxRect(kScreenWidth, kScreenHeight, output.width, output.height);
    for (int y = 0; y < output.height; ++y) {
      for (int x = 0; x < output.width; ++x) {
        const bool inside =
            x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
        const std::uint32_t pixel = Output(x, y);
        if (!inside) {
          ASSERT_EQ(pixel, kBlack) << x << "," << y;
        } else {
          ASSERT_NE(pixel, kStale) << x << "," << y;
          ASSERT_NE(pixel, kBlack) << x << "," << y;
        }
      }
    }
    // The left half red, the right half blue, at the letterbox's edges.
    EXPECT_EQ(Output(box.x, box.y + box.height / 2) & 0x00FFFFFFu, 0xFF0000u);
    EXPECT_EQ(Output(box.x + box.width - 1, box.y + box.height / 2) & 0x00FFFFFFu, 0x0000FFu);
    TearDown();
    output_ = nullptr;
    sdlRenderer_ = nullptr;
  }
}

}  // namespace
}  // namespace platform::sdl
