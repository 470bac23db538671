#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Language { Detected, Portuguese, English };

// What the command line asks for. Every field has the value used when its option is absent.
struct Options {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;
  // Headless: the window a player would have; the game's screen is chosen for it.
  int windowWidth = 0;
  int windowHeight = 0;
  bool windowGiven = false;
  std::uint32_t seed = 0;
  bool seedGiven = false;
  float dt = 1.0f / 60.0f;
  bool dtGiven = false;
  std::string dataDir;  // empty: the store's own default
  std::string scriptFile;
  std::string traceFile;
  std::string assetsDir;  // empty: the source tree's assets
  bool dumpLayout = false;
  bool dumpStore = false;
  Language language = Language::Detected;
  bool help = false;
  bool version = false;
  bool verbose = false;
};

// Either the options or the one line that says what is wrong with the command line.
struct ParsedOptions {
  Options options;
  std::string error;  // empty on success
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string UsageText();

}  // namespace app
