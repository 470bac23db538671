#pragma once

#include "platform/device.h"

namespace platform::web {

// The device as the page sees it: the backend's device, with the vibration pulse through the
// browser, the game's debug line as an ordinary console line, and a clock that leaves out the
// time the page was paused.
class WebDevice : public Device {
 public:
  explicit WebDevice(Device& inner) : inner_(inner) {}

  int ScreenWidth() const override { return inner_.ScreenWidth(); }
  int ScreenHeight() const override { return inner_.ScreenHeight(); }
  float DeltaTime() const override;
  int RandomRange(int min, int max) override { return inner_.RandomRange(min, max); }
  void Vibrate() override;
  SystemLanguage GetSystemLanguage() const override { return inner_.GetSystemLanguage(); }
  void Quit() override { inner_.Quit(); }
  bool QuitRequested() const override { return inner_.QuitRequested(); }
  void Log(const std::string& line) override;

  // The next frame's time is the last one before the pause, not the pause itself.
  void Resumed() { resumed_ = true; }
  // Called after every frame.
  void FrameDone();
  // The longest frame time the game was given since the last call (for the page's probe).
  float TakeLongestFrame();

 private:
  Device& inner_;
  bool resumed_ = false;
  float lastFrame_ = 1.0f / 60.0f;
  float longest_ = 0.0f;
};

}  // namespace platform::web
