#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/headless_backend.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/types.h"

namespace bench {

// The whole game as `rungs --headless` runs it: the scene of the source tree's assets, the
// software renderer drawing into memory, silent audio, a fixed frame time.
class BenchGame {
 public:
  struct Config {
    int width = 1280;
    int height = 720;
    // Empty: a store in memory. Otherwise the SQLite store in that directory.
    std::string dataDir;
    std::uint32_t seed = 1;
    float deltaTime = 1.0f / 60.0f;
    // In a window of that size (the desktop backend, its clock the real one) instead of
    // headless; the window's screen takes the size the window gets.
    bool desktop = false;
  };

  // Null with `error` filled when the screen or the scene cannot be made.
  static std::unique_ptr<BenchGame> Open(const Config& config, std::string* error);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // Makes this game's services the installed ones, for a process that runs two games.
  void Activate();

  void Frame();
  void Frames(int count);
  // In a window, sleeps to the display's next refresh as the game's own loop does after every
  // frame; headless, nothing.
  void WaitForDisplay();
  // Touch input, in screen pixels from the top-left corner; the next frame sees it.
  void Down(Vec2 point);
  void Move(Vec2 point);
  void Up(Vec2 point);
  // Press and release at the centre of the named rectangle as drawn: two frames. False when
  // the scene has no such rectangle.
  bool Tap(const std::string& path);
  // The two halves of Tap, one frame each.
  bool Press(const std::string& path);
  bool Release(const std::string& path);

  const app::Scene& Scene() const { return session_->GetScene(); }
  Gameplay& Game() { return *Scene().gameplay; }
  MainMenu& Menu() { return *Scene().mainMenu; }
  platform::sdl::SdlRenderer& Renderer() {
    return desktop_ ? desktop_->Renderer() : backend_->Renderer();
  }
  platform::KeyValueStore& Store() { return *store_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  BenchGame() = default;
  // The centre of the named rectangle as the game itself finds it.
  std::optional<Vec2> Centre(const std::string& path) const;

  int width_ = 0;
  int height_ = 0;
  platform::TouchTracker& Input() { return desktop_ ? desktop_->Input() : backend_->Input(); }

  std::unique_ptr<platform::sdl::HeadlessBackend> backend_;
  std::unique_ptr<platform::sdl::DesktopBackend> desktop_;
  std::unique_ptr<platform::KeyValueStore> store_;
  std::unique_ptr<app::GameSession> session_;
  platform::Services services_;
};

}  // namespace bench
