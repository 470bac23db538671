#pragma once

#include <cstdint>
#include <string>

#include "platform/device.h"
#include "platform/random.h"
#include "platform/trace.h"

namespace platform {

// The device of a run without window: a fixed screen and frame time, a seeded generator that
// gives the same numbers on every machine, and the noticeable calls written to a trace.
class DummyDevice : public Device {
 public:
  struct Config {
    int width = 1280;
    int height = 720;
    float deltaTime = 1.0f / 60.0f;
    std::uint32_t seed = 0;
    SystemLanguage language = SystemLanguage::English;
  };

  // `trace` may be null: the calls then leave no trace.
  DummyDevice(const Config& config, Trace* trace);

  int ScreenWidth() const override { return config_.width; }
  int ScreenHeight() const override { return config_.height; }
  float DeltaTime() const override { return config_.deltaTime; }
  int RandomRange(int min, int max) override { return random_.Range(min, max); }
  void Vibrate() override;
  SystemLanguage GetSystemLanguage() const override { return config_.language; }
  void Quit() override;
  bool QuitRequested() const override { return quitRequested_; }
  void Log(const std::string& line) override;

 private:
  Config config_;
  Trace* trace_;
  Random random_;
  bool quitRequested_ = false;
};

}  // namespace platform
