/*
 * Turns the words of the command line into an Options value or one line of error text.
 * ParseOptions walks the words once and looks each name up in two tables: flags that set a bool,
 * and options whose reader parses and checks a value. The first problem ends the walk. Rules
 * between options are checked only after the last word, so the order in which options are given
 * does not matter to them. The usage text is separate from the tables, so a new option has to be
 * added to both.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "app/quoted.h"
#include "platform/sdl/render/sdl_renderer.h"

namespace app {

namespace {

// The screen is one texture of the renderer; a desktop renderer may take less, which the window
// checks when it opens.
constexpr int kMaxScreenSide = platform::sdl::SdlRenderer::kLargestTextureSide;
// ReadDt's message spells this limit out as "at most 1", so the two change together.
constexpr float kMaxFrameTime = 1.0f;

// The whole text must be the number: "12px" stops at the p and fails, and a value too large for T
// fails through ec. A failed call may still have written *out, as "12px" leaves 12 there.
template <typename T>
bool ParseNumber(std::string_view text, T* out) {
  // Emptiness is tested first because front() on an empty view is undefined.
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(std::string_view text, int* width, int* height) {
  // The first x splits the text, so "800x600x2" leaves "600x2" as the height, which ParseNumber
  // rejects.
  std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  // Parsed into locals, so a bad height does not leave a new width in the caller's options.
  int w = 0;
  int h = 0;
  if (!ParseNumber(text.substr(0, x), &w) || !ParseNumber(text.substr(x + 1), &h)) return false;
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
  *width = w;
  *height = h;
  return true;
}

// Reads a value into the options; returns what is wrong with it, empty when it is good.
using ValueReader = std::function<std::string(std::string_view, Options&)>;

std::string ReadSize(std::string_view v, Options& o) {
  if (!ParseSize(v, &o.width, &o.height))
    return Quoted(v) + " is not WxH with W and H from 1 to " + std::to_string(kMaxScreenSide);
  o.sizeGiven = true;
  return {};
}

std::string ReadWindow(std::string_view v, Options& o) {
  if (!ParseSize(v, &o.windowWidth, &o.windowHeight))
    return Quoted(v) + " is not WxH with W and H from 1 to " + std::to_string(kMaxScreenSide);
  o.windowGiven = true;
  return {};
}

// The seed is unsigned, so from_chars takes no minus sign: "-1" fails, and so does 4294967296 as
// out of range.
std::string ReadSeed(std::string_view v, Options& o) {
  if (!ParseNumber(v, &o.seed)) return Quoted(v) + " is not a whole number from 0 to 4294967295";
  o.seedGiven = true;
  return {};
}

std::string ReadDt(std::string_view v, Options& o) {
  float dt = 0.0f;
  // from_chars also reads "inf" and "nan"; a NaN makes both comparisons false, so only isfinite
  // stops it.
  if (!ParseNumber(v, &dt) || !std::isfinite(dt) || dt <= 0.0f || dt > kMaxFrameTime)
    return Quoted(v) + " is not a frame time in seconds above 0 and at most 1";
  o.dt = dt;
  o.dtGiven = true;
  return {};
}

std::string ReadLanguage(std::string_view v, Options& o) {
  if (v == "pt") {
    o.language = Language::Portuguese;
  } else if (v == "en") {
    o.language = Language::English;
  } else {
    return Quoted(v) + " is not pt or en";
  }
  return {};
}

// Makes a reader for whichever path field it is given. Empty text, as in "--trace=", is refused
// because an empty field means that the option was not given.
ValueReader ReadPath(std::string Options::*field) {
  return [field](std::string_view v, Options& o) -> std::string {
    if (v.empty()) return "the path is empty";
    o.*field = std::string(v);
    return {};
  };
}

// The keys view string literals, which live as long as the program. A reader's message leaves out
// the option's name, which ParseOptions puts in front.
const std::map<std::string_view, ValueReader>& ValueOptions() {
  static const std::map<std::string_view, ValueReader> options = {
      {"--size", ReadSize},
      {"--window", ReadWindow},
      {"--seed", ReadSeed},
      {"--dt", ReadDt},
      {"--data-dir", ReadPath(&Options::dataDir)},
      {"--script", ReadPath(&Options::scriptFile)},
      {"--trace", ReadPath(&Options::traceFile)},
      {"--assets", ReadPath(&Options::assetsDir)},
      {"--system-language", ReadLanguage},
  };
  return options;
}

const std::map<std::string_view, bool Options::*>& FlagOptions() {
  static const std::map<std::string_view, bool Options::*> flags = {
      {"--headless", &Options::headless},
      {"--fullscreen", &Options::fullscreen},
      {"--dump-layout", &Options::dumpLayout},
      {"--dump-store", &Options::dumpStore},
      {"--help", &Options::help},
      {"--version", &Options::version},
      {"--verbose", &Options::verbose},
  };
  return flags;
}

// Options that only make sense together; empty when the combination is good.
std::string CheckCombination(const Options& o) {
  // Help and version win over any clash, so "--help --dt 0.5" passes; an unknown option has
  // already failed by then.
  if (o.help || o.version) return {};
  if (o.dumpLayout && o.dumpStore) return "--dump-layout and --dump-store cannot be combined";
  bool dump = o.dumpLayout || o.dumpStore;
  if (dump && !o.scriptFile.empty()) return "--script cannot be combined with a --dump option";
  if (dump && !o.traceFile.empty()) return "--trace cannot be combined with a --dump option";
  if (o.fullscreen && (o.headless || dump)) return "--fullscreen needs the window";
  if (o.windowGiven && o.sizeGiven) return "--size and --window cannot be combined";
  if (o.windowGiven && !o.headless && !o.dumpLayout)
    return "--window needs --headless or --dump-layout (the window's size is --size)";
  // Reached with neither set only for a run in the window. A dump skips these tests, so
  // "--dump-layout --dt 0.5" is accepted.
  if (!o.headless && !dump) {
    if (!o.scriptFile.empty()) return "--script needs --headless";
    // dt has a default, so its value cannot tell whether the option was given; the flag does.
    if (o.dtGiven) return "--dt needs --headless";
    if (!o.traceFile.empty()) return "--trace needs --headless";
  }
  return {};
}

}  // namespace

// On an error the options keep what was read before it, so the caller looks at the error first.
// When an option with a value is repeated, the last one wins.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only the first equals sign splits: "--trace=a=b" names --trace with the value "a=b".
    if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    if (auto flag = FlagOptions().find(name); flag != FlagOptions().end()) {
      // Tests that a value is present, not its text, so "--headless=" is refused too.
      if (inlineValue) {
        result.error = std::string(name) + " takes no value";
        return result;
      }
      o.*(flag->second) = true;
      continue;
    }
    auto option = ValueOptions().find(name);
    if (option == ValueOptions().end()) {
      result.error = (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                     std::string(arg) + "' (see --help)";
      return result;
    }
    // A following option is never taken as the value: "--script --headless" lacks a file.
    if (!inlineValue && (i + 1 == args.size() || args[i + 1].starts_with("--"))) {
      result.error = std::string(name) + " needs a value";
      return result;
    }
    // Stepping i past the value keeps the loop from reading it as an option. A single dash is let
    // through, so "--seed -1" fails in ReadSeed; a path that starts with two dashes needs the form
    // with the equals sign.
    std::string_view value = inlineValue ? *inlineValue : std::string_view(args[++i]);
    if (std::string problem = option->second(value, o); !problem.empty()) {
      result.error = std::string(name) + ": " + problem;
      return result;
    }
  }
  result.error = CheckCombination(o);
  return result;
}

// The default sizes and frame time shown here repeat those in Options and must follow them.
std::string UsageText() {
  return "usage: rungs [options]\n"
         "\n"
         "Without options the game opens in a window.\n"
         "\n"
         "  --fullscreen           start in full screen (F11 switches)\n"
         "  --headless             run without window or sound device\n"
         "  --size WxH             window size in pixels, headless the screen's (default: a\n"
         "                         window of 1200x800 or what the display leaves room for;\n"
         "                         1280x720 headless)\n"
         "  --window WxH           headless: the screen a window of WxH gets, and screenshots\n"
         "                         scaled to the window\n"
         "  --seed N               seed of the random generator\n"
         "  --dt S                 fixed frame time in seconds (headless; default 1/60)\n"
         "  --data-dir DIR         directory of the stored game\n"
         "  --script FILE          input from a script (headless); the run ends with it\n"
         "  --trace FILE           write the platform calls a player notices (headless)\n"
         "  --assets DIR           directory of scene.json, pictures and clips\n"
         "                         (default: installed beside the program)\n"
         "  --dump-layout          print every named rectangle after the start-up layout\n"
         "  --dump-store           print every stored key=value and change nothing\n"
         "  --system-language L    pt or en instead of the detected language\n"
         "  --verbose              the game's debug lines on standard error (the window;\n"
         "                         headless, they go to the --trace)\n"
         "  --help                 print this text\n"
         "  --version              print the version\n"
         "\n"
         "Keys: Tab and Shift+Tab or the arrows move the focus ring between the buttons,\n"
         "Enter or Space presses the one in focus, Escape is the back key, F11 full screen.\n"
         "On the board (the first Tab stop) the arrows move the cursor: Left and Right to a\n"
         "column, Up and Down a step of the least gap between rung ends; Enter starts a rung\n"
         "there, Left or Right takes its free end to the next column, Enter places it.\n"
         "P presses PLAY.\n";
}

}  // namespace app
