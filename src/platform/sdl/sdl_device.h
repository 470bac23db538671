#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/random.h"

namespace platform::sdl {

// The language of a locale's language code ("pt", "pt_BR", "en-US"...).
SystemLanguage LanguageOfLocale(std::string_view language);
// The first of `locales` that is Portuguese or English; Other when none is.
SystemLanguage LanguageOfLocales(const std::vector<std::string>& locales);
// The locales the environment names, in the order they count for messages: LC_ALL,
// LC_MESSAGES, LANG, then every entry of the list LANGUAGE. Unset and empty ones are left out.
std::vector<std::string> LocalesOfEnvironment(
    const std::function<const char*(const char*)>& variable);
// The language of the process's environment (on the web: of the browser's preferred locales).
SystemLanguage DetectSystemLanguage();

// The device of the desktop: the screen fixed at start-up, the measured frame time, and the
// same seeded generator as the headless device, so a seed deals the same levels everywhere.
class DesktopDevice final : public Device {
 public:
  DesktopDevice(int screenWidth, int screenHeight, std::uint32_t seed, SystemLanguage language);

  // Measures the time since the previous frame; the first frame counts as 1/60 s.
  void BeginFrame();

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  float DeltaTime() const override { return deltaTime_; }
  int RandomRange(int min, int max) override { return random_.Range(min, max); }
  // A desktop cannot vibrate; the log shows that the game asked.
  void Vibrate() override;
  SystemLanguage GetSystemLanguage() const override { return language_; }
  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }
  // The game's debug lines: on standard error when verbose, else nowhere (a player's
  // terminal is no log).
  void Log(const std::string& line) override;
  void SetVerbose(bool verbose) { verbose_ = verbose; }

 private:
  int width_;
  int height_;
  SystemLanguage language_;
  Random random_;
  std::uint64_t lastCounter_ = 0;
  float deltaTime_ = 1.0f / 60.0f;
  bool quitRequested_ = false;
  bool verbose_ = false;
};

}  // namespace platform::sdl
