#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/scene_loader.h"
#include "platform/dummy/memory_store.h"
#include "platform/sdl/headless_backend.h"

// The real scene after the start-up layout on a screen of one size: the headless backend with
// the SDL renderer (so texts are measured in the real fonts), an empty store.
class LaidOutScene {
 public:
  // `deltaTime` is the frame time of the frames a test runs.
  static std::unique_ptr<LaidOutScene> Open(int width, int height, std::string* error,
                                            float deltaTime = 1.0f / 60.0f) {
    std::unique_ptr<LaidOutScene> laid(new LaidOutScene());
    platform::sdl::HeadlessConfig config;
    config.width = width;
    config.height = height;
    config.deltaTime = deltaTime;
    config.language = platform::SystemLanguage::English;
    laid->backend_ = platform::sdl::HeadlessBackend::Open(config, error);
    if (!laid->backend_) return nullptr;
    const std::string assets = std::string(RUNGS_TEST_SOURCE_DIR) + "/assets";
    app::SceneSources sources{assets + "/scene.json", assets, app::kSystemFontDir};
    laid->session_ = app::GameSession::Start(
        laid->backend_->GetServices(), sources, [&] { return &laid->store_; }, error);
    if (!laid->session_) return nullptr;
    return laid;
  }

  ~LaidOutScene() {
    // The components go before the backend they draw with.
    session_.reset();
    backend_.reset();
  }

  const app::Scene& Scene() const { return session_->GetScene(); }
  platform::Renderer& Renderer() { return backend_->Renderer(); }
  platform::sdl::SdlRenderer& SdlRenderer() { return backend_->Renderer(); }
  // Runs after every frame of RunFrames and Tap.
  std::function<void()> afterFrame;
  int Width() const { return backend_->Device().ScreenWidth(); }
  int Height() const { return backend_->Device().ScreenHeight(); }

  // Runs `frames` frames of the game.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      backend_->RunFrame(session_->Host());
      if (afterFrame) afterFrame();
    }
  }
  // A finger down and up at the centre of the rectangle at `path`, a frame each.
  void Tap(const std::string& path) {
    const RectF r = Screen(path);
    const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    backend_->PointerDown(centre);
    RunFrames(1);
    backend_->PointerUp(centre);
    RunFrames(3);
  }
  // A finger pressed at `from`, moved to `to` over eight frames and lifted there.
  void Drag(Vec2 from, Vec2 to) {
    backend_->PointerDown(from);
    RunFrames(1);
    for (int step = 1; step <= 8; ++step) {
      backend_->PointerMove(from + (to - from) * (static_cast<float>(step) / 8.0f));
      RunFrames(1);
    }
    backend_->PointerUp(to);
    RunFrames(3);
  }

  // The pixels of the screen as last drawn, ARGB, top row first.
  std::vector<std::uint32_t> ScreenPixels() { return backend_->Renderer().ReadScreenPixels(); }
  // The texts of the last repaint, with their rectangles on the screen.
  const std::vector<platform::DrawnText>& Texts() { return backend_->Gui().LastRepaintTexts(); }

  // The rectangle at `path` as drawn on the screen; a missing path fails the test.
  RectF Screen(const std::string& path) const {
    const app::RectangleRegistry::Entry* entry = Scene().rectangles.Find(path);
    EXPECT_NE(entry, nullptr) << "the scene has no rectangle " << path;
    return entry ? Scene().rectangles.ScreenRect(*entry) : RectF{};
  }

 private:
  LaidOutScene() = default;

  platform::MemoryStore store_;
  std::unique_ptr<platform::sdl::HeadlessBackend> backend_;
  std::unique_ptr<app::GameSession> session_;
};

struct ScreenSize {
  int width;
  int height;
  // The CSS height of the phone page that renders the game at this size; 0 off the web.
  int cssHeight = 0;
};

// The landscape screens the board's geometry must hold on: 3:2, 16:9 at two sizes, a wide phone.
inline const std::vector<ScreenSize> kLayoutSizes = {
    {960, 640}, {1280, 720}, {1920, 1080}, {2400, 1080}};

// Every screen the texts and controls must hold on: the common phone, tablet and desktop shapes;
// the smallest screens of each font class (where its texts are tightest: 4:3 and 3:2); and the
// game screens the web page makes of the phones it is tested on, with their CSS heights.
inline const std::vector<ScreenSize> kScreenMatrix = {
    {480, 320},
    {800, 480},
    {854, 480},
    {960, 540},
    {960, 640},
    {1024, 768},
    {1280, 720},
    {1280, 800},
    {1440, 720},
    {1920, 1080},
    {2048, 1536},
    {2340, 1080},
    {2400, 1080},
    {2560, 1440},
    {3200, 1440},
    {961, 721},
    {1082, 721},
    {1800, 1201},
    {2135, 1201, 360},
    {1282, 721, 375},
    {1482, 721, 360},
    {1562, 721, 360},
    {1560, 721, 390},
    {1601, 721, 412},
    {1601, 1201, 768},
    {1922, 1201, 800},
    // 844x390 inside safe-area insets of 47, 47 and 21 CSS pixels: a game area of 750x369.
    {1465, 721, 369},
    // The smallest phone, 568x320 at ratio 2: the medium class scaled down.
    {1280, 721, 320}};

// The smallest phone page, 568x320 at ratio 2: at the device's own lines and at the medium
// class's first screen, which the page gives a device of 577 to 720 lines. Its controls must
// be a thumb's size at both.
inline const std::vector<ScreenSize> kSmallestPhone = {{1136, 640, 320}, {1280, 721, 320}};

inline void PrintTo(const ScreenSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
  if (size.cssHeight) *out << " (CSS height " << size.cssHeight << ")";
}

// The screens the walk through every screen and window takes in `make test`: the smallest of
// each font class (4:3 and 3:2), the default window and the commonest phone shape.
// RUNGS_SCREEN_MATRIX=all walks the whole matrix (make test-screens).
inline std::vector<ScreenSize> WalkSizes() {
  const char* all = std::getenv("RUNGS_SCREEN_MATRIX");
  if (all && std::string(all) == "all") return kScreenMatrix;
  return {{480, 320}, {961, 721}, {1082, 721}, {1601, 1201, 768}, {1280, 720}, {2400, 1080}};
}

inline std::string SizeName(const testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.cssHeight ? "_css" + std::to_string(info.param.cssHeight) : "");
}

// Pixels of the game screen in CSS pixels of its phone page.
inline float CssPixels(const ScreenSize& size, float pixels) {
  return pixels * static_cast<float>(size.cssHeight) / static_cast<float>(size.height);
}
