// Start-up: the time from making the process to the first repaint of the main menu, for the
// headless backend and the desktop one (under an X server of our own when there is none),
// each beside a bare program that opens the same window and presents one frame.
//
//   bench_startup FIRST_REPAINT_PROGRAM BARE_WINDOW_PROGRAM

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace bench {
namespace {

constexpr int kRuns = 9;
constexpr const char* kSize = "1280x720";

struct Timing {
  double medianMilliseconds = 0.0;
  double fastestMilliseconds = 0.0;
  long peakResidentKilobytes = 0;
};

// Runs the program once to warm the caches, then kRuns times; none when a run fails, after
// running it once more to let it say why.
std::optional<Timing> Time(const std::vector<std::string>& argv, const Environment& environment) {
  std::vector<double> times;
  Timing timing;
  for (int i = 0; i <= kRuns; ++i) {
    const ChildRun run = RunUntilReady(argv, environment, true);
    if (!run.ok) {
      RunUntilReady(argv, environment, false);
      return std::nullopt;
    }
    if (i == 0) continue;
    times.push_back(run.readyMilliseconds);
    timing.peakResidentKilobytes =
        std::max(timing.peakResidentKilobytes, run.peakResidentKilobytes);
  }
  std::sort(times.begin(), times.end());
  timing.medianMilliseconds = times[times.size() / 2];
  timing.fastestMilliseconds = times.front();
  return timing;
}

struct Backend {
  const char* name;
  Environment environment;
};

void PrintRow(const char* what, const std::optional<Timing>& timing) {
  if (!timing) {
    std::printf("  %-40s failed\n", what);
    return;
  }
  std::printf("  %-40s %7.1f ms median %7.1f ms fastest %6.1f MB peak resident\n", what,
              timing->medianMilliseconds, timing->fastestMilliseconds,
              static_cast<double>(timing->peakResidentKilobytes) / 1024.0);
}

std::string ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rungs-startup-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_startup FIRST_REPAINT_PROGRAM BARE_WINDOW_PROGRAM\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string bare = argv[2];
  const std::string dataDir = bench::ScratchDirectory();
  if (dataDir.empty()) {
    std::fprintf(stderr, "bench_startup: cannot make a scratch directory\n");
    return 1;
  }

  std::optional<bench::XServer> ownServer;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) display = ownServer.emplace().Display();

  std::vector<bench::Backend> backends = {{"headless", {}}};
  if (!display.empty()) {
    backends.push_back({"desktop", {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}}});
  }

  std::printf("\nStart-up at %s: process made to first frame shown (%d runs, warm caches)\n",
              bench::kSize, bench::kRuns);
  std::optional<bench::Timing> headlessGame;
  std::optional<bench::Timing> desktopGame;
  for (const bench::Backend& backend : backends) {
    const std::string mode = backend.name;
    const auto gameTiming =
        bench::Time({game, mode, bench::kSize, dataDir, "{fd}"}, backend.environment);
    const auto bareTiming = bench::Time({bare, mode, bench::kSize, "{fd}"}, backend.environment);
    bench::PrintRow((mode + ": game, main menu's first repaint").c_str(), gameTiming);
    bench::PrintRow((mode + ": bare window, first present").c_str(), bareTiming);
    if (gameTiming && bareTiming && bareTiming->medianMilliseconds > 0.0) {
      const double ratio = gameTiming->medianMilliseconds / bareTiming->medianMilliseconds;
      std::printf("  %-40s %7.2f x bare   target <= 1.5   %s\n", (mode + ": game / bare").c_str(),
                  ratio, ratio <= 1.5 ? "met" : "MISSED");
    }
    (mode == "headless" ? headlessGame : desktopGame) = gameTiming;
  }
  if (display.empty()) std::printf("  desktop: no X server (install xvfb), not measured\n");
  if (headlessGame && desktopGame) {
    const double added = static_cast<double>(desktopGame->peakResidentKilobytes -
                                             headlessGame->peakResidentKilobytes) /
                         1024.0;
    std::printf("  %-40s %7.1f MB more resident at the first repaint\n",
                "desktop over headless:", added);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  return 0;
}
