#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include <cctype>
#include <iostream>

namespace platform::sdl {

namespace {

// True when `language` is `code`, alone or followed by a region ("pt_BR", "pt-PT").
bool IsLanguage(std::string_view language, std::string_view code) {
  if (language.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(language[i])) != code[i]) return false;
  }
  return language.size() == code.size() || language[code.size()] == '_' ||
         language[code.size()] == '-' || language[code.size()] == '.';
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view language) {
  if (IsLanguage(language, "pt")) return SystemLanguage::Portuguese;
  if (IsLanguage(language, "en")) return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage DetectSystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  SystemLanguage result = SystemLanguage::Other;
  if (locales && locales[0].language) result = LanguageOfLocale(locales[0].language);
  SDL_free(locales);
  return result;
}

DesktopDevice::DesktopDevice(int screenWidth, int screenHeight, std::uint32_t seed,
                             SystemLanguage language)
    : width_(screenWidth), height_(screenHeight), language_(language), random_(seed) {}

void DesktopDevice::BeginFrame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastCounter_ != 0 && now > lastCounter_) {
    deltaTime_ = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                    static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  lastCounter_ = now;
}

void DesktopDevice::Vibrate() {
  Log("vibrate");
}

void DesktopDevice::Log(const std::string& line) {
  std::cerr << line << '\n';
}

}  // namespace platform::sdl
