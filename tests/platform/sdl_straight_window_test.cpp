// A window whose output is the screen's size is drawn into straight, with no screen target:
// the window shows what the target would have shown, an unchanged frame is neither drawn nor
// presented, the screen read in mid-frame is the frame so far, and a window resized to another
// shape gets the target (and the letterbox) back, and loses it again at the screen's size.
// SDL's software renderer in a window of the dummy video driver stands for the window.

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

constexpr int kWidth = 24;
constexpr int kHeight = 16;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kStale = 0x00123456u;

class StraightWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("straight", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdlRenderer_, nullptr) << SDL_GetError();
    std::string error;
    renderer_ = SdlRenderer::Create(sdlRenderer_, kWidth, kHeight, nullptr, &error);
    ASSERT_TRUE(renderer_) << error;
    renderer_->SetPresenter([this] { renderer_->PresentLetterboxed(); });
    left_ = Solid(0xFFC02010u);
    right_ = Solid(0xFF1040E0u);
  }

  void TearDown() override {
    left_.reset();
    right_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  TexturePtr Solid(std::uint32_t argb) {
    TexturePtr picture = renderer_->CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
    picture->SetPixel(0, 0,
                      {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                       static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(argb & 0xFF) / 255.0f, 1.0f});
    picture->Apply();
    return picture;
  }

  void Draw(const Texture& picture, RectF rect) {
    const RectF whole{0, 0, kWidth, kHeight};
    renderer_->DrawTexture(picture, rect, {0, 0, 1, 1}, Affine{}, {1, 1, 1, 1}, whole);
  }

  // The screen's left third one colour, the rest another: `swap` exchanges them.
  void DrawHalves(bool swap = false) {
    Draw(swap ? *right_ : *left_, {0, 0, kWidth / 3, kHeight});
    Draw(swap ? *left_ : *right_, {kWidth / 3, 0, kWidth - kWidth / 3, kHeight});
  }

  // One frame over a window surface first filled with a colour the game never draws, so
  // that what the frame did not touch shows.
  template <typename DrawFrame>
  bool Frame(DrawFrame draw) {
    FillWindow(kStale);
    renderer_->BeginFrame();
    draw();
    renderer_->EndFrame();
    return renderer_->FramePresented();
  }

  void FillWindow(std::uint32_t rgb) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }

  std::uint32_t Window(int x, int y) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    std::uint8_t r = 0, g = 0, b = 0;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &r, &g, &b);
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
  }

  void Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    SDL_PumpEvents();
    // The game takes a window event as the window having lost what it showed.
    renderer_->RedrawNextFrame();
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  TexturePtr left_, right_;
};

TEST_F(StraightWindowTest, TheWindowShowsTheFrameWithoutATargetAndUnchangedFramesAreSkipped) {
  renderer_->DrawStraightIntoWindow(true);
  EXPECT_TRUE(renderer_->DrawsIntoWindow());
  EXPECT_EQ(renderer_->ScreenTarget(), nullptr);
  ASSERT_TRUE(Frame([&] { DrawHalves(); }));
  EXPECT_EQ(Window(0, 0), 0xC02010u);
  EXPECT_EQ(Window(kWidth - 1, kHeight - 1), 0x1040E0u);
  const std::vector<std::uint32_t> screen = renderer_->ReadScreenPixels();
  ASSERT_EQ(screen.size(), std::size_t{kWidth} * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(Window(x, y), screen[static_cast<std::size_t>(y * kWidth + x)] & kRgb)
          << x << "," << y;
    }
  }
  // The same frame again is neither drawn nor presented: the window keeps what it held.
  EXPECT_FALSE(Frame([&] { DrawHalves(); }));
  EXPECT_EQ(Window(0, 0), kStale);
  // A changed one is drawn in full.
  ASSERT_TRUE(Frame([&] { DrawHalves(true); }));
  EXPECT_EQ(Window(0, 0), 0x1040E0u);
  EXPECT_EQ(Window(kWidth - 1, 0), 0xC02010u);
  // Uncovered (an expose): the same frame is drawn again.
  renderer_->RedrawNextFrame();
  ASSERT_TRUE(Frame([&] { DrawHalves(true); }));
  EXPECT_EQ(Window(0, 0), 0x1040E0u);
}

TEST_F(StraightWindowTest, AnotherShapeGetsTheTargetAndTheLetterboxAndTheScreensSizeLosesIt) {
  renderer_->DrawStraightIntoWindow(true);
  ASSERT_TRUE(Frame([&] { DrawHalves(); }));
  const struct {
    int width, height;
    bool straight;
  } sizes[] = {{kWidth * 2, kHeight, false},
               {kWidth, kHeight, true},
               {kWidth, kHeight * 3, false},
               {kWidth, kHeight, true}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Resize(size.width, size.height);
    // Unchanged, but the window lost it: drawn again in the way the new size takes.
    ASSERT_TRUE(Frame([&] { DrawHalves(); }));
    EXPECT_EQ(renderer_->DrawsIntoWindow(), size.straight);
    EXPECT_EQ(renderer_->ScreenTarget() == nullptr, size.straight);
    const RectI box = LetterboxRect(kWidth, kHeight, size.width, size.height);
    EXPECT_EQ(Window(box.x, box.y + box.height / 2), 0xC02010u);
    EXPECT_EQ(Window(box.x + box.width - 1, box.y + box.height / 2), 0x1040E0u);
    if (box.x > 0) {
      EXPECT_EQ(Window(box.x - 1, 0), 0u);
    }
    if (box.y > 0) {
      EXPECT_EQ(Window(0, box.y - 1), 0u);
    }
    EXPECT_FALSE(Frame([&] { DrawHalves(); }));
  }
}

TEST_F(StraightWindowTest, OffTheScreenTargetIsKeptWhateverTheWindow) {
  ASSERT_TRUE(Frame([&] { DrawHalves(); }));
  EXPECT_FALSE(renderer_->DrawsIntoWindow());
  EXPECT_NE(renderer_->ScreenTarget(), nullptr);
  renderer_->DrawStraightIntoWindow(true);
  EXPECT_TRUE(renderer_->DrawsIntoWindow());
  renderer_->DrawStraightIntoWindow(false);
  ASSERT_TRUE(Frame([&] { DrawHalves(); }));
  EXPECT_NE(renderer_->ScreenTarget(), nullptr);
  EXPECT_EQ(Window(0, 0), 0xC02010u);
}

// The board's picture reads the screen in mid-frame: drawn straight, it reads the window's
// frame so far, rows counted from the bottom as from the target, and draws it back the same.
TEST_F(StraightWindowTest, AScreenReadInMidFrameIsTheSameStraightAndThroughTheTarget) {
  std::vector<std::uint32_t> shown[2];
  for (const bool straight : {false, true}) {
    SCOPED_TRACE(straight ? "straight" : "through the target");
    renderer_->DrawStraightIntoWindow(straight);
    TexturePtr board = renderer_->CreateTexture(12, 10, PixelFormat::RGB8, FilterMode::Point);
    TexturePtr top = Solid(0xFF20E040u);
    ASSERT_TRUE(Frame([&] {
      DrawHalves();
      Draw(*top, {0, 0, kWidth, 3});  // the top rows: past the area read
      // Six columns from x 5, the bottom ten rows, into the picture from its column 2.
      board->ReadScreen({5, 0, 6, 10}, 2, 0);
      board->Apply();
    }));
    renderer_->RedrawNextFrame();
    ASSERT_TRUE(Frame([&] {
      Draw(*top, {0, 0, kWidth, kHeight});
      Draw(*board, {0, kHeight - 10, 12, 10});
    }));
    shown[straight] = renderer_->ReadScreenPixels();
    ASSERT_EQ(shown[straight].size(), std::size_t{kWidth} * kHeight);
    // Columns 5-7 were the left colour, 8-10 the right, now at 2-4 and 5-7 of the picture.
    EXPECT_EQ(Window(2, kHeight - 1), 0xC02010u);
    EXPECT_EQ(Window(4, kHeight - 10), 0xC02010u);
    EXPECT_EQ(Window(5, kHeight - 1), 0x1040E0u);
    EXPECT_EQ(Window(7, kHeight - 10), 0x1040E0u);
    EXPECT_EQ(Window(1, kHeight - 1), 0u);  // the picture's own black beside the read
    EXPECT_EQ(Window(8, kHeight - 5), 0u);
  }
  EXPECT_EQ(shown[0], shown[1]);
}

}  // namespace
}  // namespace platform::sdl
