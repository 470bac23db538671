#pragma once

#include <gtest/gtest.h>

#include <memory>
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
  static std::unique_ptr<LaidOutScene> Open(int width, int height, std::string* error) {
    std::unique_ptr<LaidOutScene> laid(new LaidOutScene());
    platform::sdl::HeadlessConfig config;
    config.width = width;
    config.height = height;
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
  int Width() const { return backend_->Device().ScreenWidth(); }
  int Height() const { return backend_->Device().ScreenHeight(); }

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
};

// The landscape screens the layout must hold on: 3:2, 16:9 at two sizes, a wide phone.
inline const std::vector<ScreenSize> kLayoutSizes = {
    {960, 640}, {1280, 720}, {1920, 1080}, {2400, 1080}};

inline std::string SizeName(const testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
