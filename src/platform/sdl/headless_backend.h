#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dummy/dummy_device.h"
#include "platform/dummy/silent_audio.h"
#include "platform/gui/gui.h"
#include "platform/host.h"
#include "platform/keyboard_play.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"
#include "platform/services.h"
#include "platform/touch_tracker.h"
#include "platform/trace.h"

namespace platform::sdl {

struct HeadlessConfig {
  // The game's screen; unless a window is given.
  int width = 960;
  int height = 640;
  // A window of this size, as a player would have: the screen is chosen for it as the desktop
  // chooses (GameScreenFor) and screenshots are the frame as the window shows it. 0: none.
  int windowWidth = 0;
  int windowHeight = 0;
  float deltaTime = 1.0f / 60.0f;
  std::uint32_t seed = 0;
  SystemLanguage language = SystemLanguage::English;
  Trace* trace = nullptr;  // the caller's; null leaves no trace
};

// The game without window or sound device: the same renderer drawing in software into memory
// (the same pixels on every machine), input from a script, a fixed frame time and seed, and
// silent audio that writes the trace. Handed out as platform::Services, all but the store.
class HeadlessBackend {
 public:
  // Null with `error` filled when SDL cannot start or the screen cannot be made.
  static std::unique_ptr<HeadlessBackend> Open(const HeadlessConfig& config, std::string* error);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Services GetServices();
  SdlRenderer& Renderer() { return screen_->Renderer(); }
  platform::Gui& Gui() { return *gui_; }
  TouchTracker& Input() { return tracker_; }
  SilentAudio& Audio() { return audio_; }
  DummyDevice& Device() { return device_; }

  // Scripted input, in screen pixels with the origin at the top-left corner; it reaches the
  // game in the frames that follow.
  void PointerDown(Vec2 position) { tracker_.PointerDown(position); }
  void PointerMove(Vec2 position) { tracker_.PointerMove(position); }
  void PointerUp(Vec2 position) { tracker_.PointerUp(position); }
  // A key of the keyboard's play (escape, tab, the arrows, enter, space, p); false for
  // any other.
  bool KeyDown(const std::string& key) { return keyboard_->Key(key); }

  // One frame: advances the touch state and runs the host's frame. False when the frame drew
  // what the screen already held, so that it was not drawn again.
  bool RunFrame(Host& host);
  bool QuitRequested() const { return device_.QuitRequested(); }
  // Writes the last repainted frame as a PNG file, scaled into the window if there is one.
  bool Screenshot(const std::string& path, std::string* error);

 private:
  explicit HeadlessBackend(const HeadlessConfig& config);
  // The config with the screen chosen for its window, if it has one.
  static HeadlessConfig WithScreenChosen(HeadlessConfig config);

  int windowWidth_ = 0;
  int windowHeight_ = 0;

  DummyDevice device_;
  std::unique_ptr<SoftwareScreen> screen_;
  TouchTracker tracker_;
  SilentAudio audio_;
  std::unique_ptr<platform::Gui> gui_;
  std::unique_ptr<KeyboardPlay> keyboard_;
};

}  // namespace platform::sdl
