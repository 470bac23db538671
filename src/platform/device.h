#pragma once

#include <string>

namespace platform {

enum class SystemLanguage { Portuguese, English, Other };

// The device and the clock.
class Device {
 public:
  virtual ~Device() = default;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Seconds since the previous frame.
  virtual float DeltaTime() const = 0;
  // A random integer in [min, max); min when max <= min.
  virtual int RandomRange(int min, int max) = 0;
  virtual void Vibrate() = 0;
  virtual SystemLanguage GetSystemLanguage() const = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual void Log(const std::string& line) = 0;
};

}  // namespace platform
