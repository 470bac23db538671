/*
 * Works out the player's language from locale names and measures the time between frames.
 * Detection gathers names, from the browser on the web and from environment variables elsewhere,
 * and takes the first that is Portuguese or English. The device is handed its language when built;
 * its frame time changes only in BeginFrame, so that must run once per frame, before the time is
 * read.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include <cctype>
#include <initializer_list>
#include <iostream>

namespace platform::sdl {

namespace {

// True when `language` is `code`, alone or followed by a region ("pt_BR", "pt-PT").
bool IsLanguage(std::string_view language, std::string_view code) {
  // Checked first, so that the loop cannot index past the end of a short name such as "C".
  if (language.size() < code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Only `language` is lowered, so `code` must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(language[i])) != code[i]) return false;
  }
  // The code must end there or meet a separator: "en.UTF-8" is English, "eng" is not.
  return language.size() == code.size() || language[code.size()] == '_' ||
         language[code.size()] == '-' || language[code.size()] == '.';
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view language) {
  if (IsLanguage(language, "pt")) return SystemLanguage::Portuguese;
  if (IsLanguage(language, "en")) return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage LanguageOfLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    // A name in another language does not end the search: LC_ALL=C with LANG=pt_BR.UTF-8 still
    // gives Portuguese.
    if (SystemLanguage language = LanguageOfLocale(locale); language != SystemLanguage::Other)
      return language;
  }
  return SystemLanguage::Other;
}

std::vector<std::string> LocalesOfEnvironment(
    const std::function<const char*(const char*)>& variable) {
  std::vector<std::string> locales;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = variable(name); value && *value) locales.emplace_back(value);
  }
  if (const char* list = variable("LANGUAGE"); list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      // Without a colon this takes all that is left. "pt_BR::en" yields "pt_BR" and "en"; the
      // empty entry between is dropped.
      std::string_view entry = rest.substr(0, colon);
      if (!entry.empty()) locales.emplace_back(entry);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return locales;
}

SystemLanguage DetectSystemLanguage() {
#ifdef __EMSCRIPTEN__
  std::vector<std::string> locales;
  SDL_Locale* preferred = SDL_GetPreferredLocales();
  // SDL ends the array with an entry whose language is null, and returns null when it has no
  // locales. The names are copied, so the array can be freed before they are compared.
  for (SDL_Locale* l = preferred; l && l->language; ++l) locales.emplace_back(l->language);
  SDL_free(preferred);
  return LanguageOfLocales(locales);
#else
  return LanguageOfLocales(LocalesOfEnvironment([](const char* name) { return SDL_getenv(name); }));
#endif
}

DesktopDevice::DesktopDevice(int screenWidth, int screenHeight, std::uint32_t seed,
                             SystemLanguage language)
    : width_(screenWidth), height_(screenHeight), language_(language), random_(seed) {}

void DesktopDevice::BeginFrame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // The first call has nothing to measure from and keeps the initial 1/60 s. A counter that has
  // not advanced keeps the previous time, so the unsigned difference never wraps and the frame
  // time is never zero.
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
  if (verbose_) std::cerr << "rungs: " << line << '\n';
}

}  // namespace platform::sdl
