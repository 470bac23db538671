// Start-up: the time from making the process to the first repaint of the main menu, for the
// headless backend and the desktop one (under an X server of our own when there is none),
// each beside a bare program that opens the same window and presents one frame.
//
//   bench_startup FIRST_REPAINT_PROGRAM WINDOW_SHOWN_PROGRAM BARE_WINDOW_PROGRAM RUNGS_PROGRAM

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

constexpr int kRuns = 15;
constexpr const char* kSize = "1280x720";

struct Timing {
  double medianMilliseconds = 0.0;
  double fastestMilliseconds = 0.0;
  long peakResidentKilobytes = 0;
  std::string said;
};

ChildRun RunOnce(const std::vector<std::string>& argv, const Environment& environment, bool quiet) {
  const bool toExit = std::find(argv.begin(), argv.end(), "{fd}") == argv.end();
  return toExit ? RunToExit(argv) : RunUntilReady(argv, environment, quiet);
}

// Runs every program once to warm the caches, then all of them in turn kRuns times, so that a
// busy spell of the machine falls on each alike. A program without a "{fd}" argument is timed
// to its exit. None for a program that fails, after one more run to let it say why.
std::vector<std::optional<Timing>> TimeInTurn(const std::vector<std::vector<std::string>>& programs,
                                              const Environment& environment) {
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::optional<Timing>> timings(programs.size(), Timing{});
  for (int round = 0; round <= kRuns; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      if (!timings[p]) continue;
      const ChildRun run = RunOnce(programs[p], environment, true);
      if (!run.ok) {
        RunOnce(programs[p], environment, false);
        timings[p].reset();
        continue;
      }
      if (round == 0) continue;
      times[p].push_back(run.readyMilliseconds);
      timings[p]->said = run.said;
      timings[p]->peakResidentKilobytes =
          std::max(timings[p]->peakResidentKilobytes, run.peakResidentKilobytes);
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    if (!timings[p]) continue;
    std::sort(times[p].begin(), times[p].end());
    timings[p]->medianMilliseconds = times[p][times[p].size() / 2];
    timings[p]->fastestMilliseconds = times[p].front();
  }
  return timings;
}

struct Backend {
  const char* name;
  Environment environment;
  // The most the game's first repaint may take, in bare programs' first presents.
  double target;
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
  if (argc != 5) {
    std::fprintf(
        stderr,
        "usage: bench_startup FIRST_REPAINT_PROGRAM WINDOW_SHOWN_PROGRAM BARE_WINDOW_PROGRAM "
        "RUNGS_PROGRAM\n");
    return 2;
  }
  const std::string game = argv[1];
  const std::string shown = argv[2];
  const std::string bare = argv[3];
  const std::string rungs = argv[4];
  const std::string dataDir = bench::ScratchDirectory();
  if (dataDir.empty()) {
    std::fprintf(stderr, "bench_startup: cannot make a scratch directory\n");
    return 1;
  }

  std::optional<bench::XServer> ownServer;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) display = ownServer.emplace().Display();

  // Headless the bare program does next to nothing, so the game's own work weighs more.
  std::vector<bench::Backend> backends = {{"headless", {}, 3.0}};
  if (!display.empty()) {
    backends.push_back({"desktop", {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}}, 1.3});
  }

  std::printf("\nStart-up at %s: process made to first frame shown (%d runs, warm caches)\n",
              bench::kSize, bench::kRuns);
  std::optional<bench::Timing> headlessGame;
  std::optional<bench::Timing> desktopGame;
  for (const bench::Backend& backend : backends) {
    const std::string mode = backend.name;
    // Headless, the game's start-up in the bench's own process; in a window, the real
    // program, timed to the map of its window, which comes with its first frame.
    const std::vector<std::string> gameRun =
        mode == "headless" ? std::vector<std::string>{game, mode, bench::kSize, dataDir, "{fd}"}
                           : std::vector<std::string>{shown,        "{fd}",       rungs,  "--size",
                                                      bench::kSize, "--data-dir", dataDir};
    const auto timings =
        bench::TimeInTurn({gameRun, {bare, mode, bench::kSize, "{fd}"}}, backend.environment);
    const std::optional<bench::Timing>& gameTiming = timings[0];
    const std::optional<bench::Timing>& bareTiming = timings[1];
    bench::PrintRow(mode == "headless" ? "headless: game, main menu's first repaint"
                                       : "desktop: rungs, window shown with the menu",
                    gameTiming);
    bench::PrintRow((mode + ": bare window, first present").c_str(), bareTiming);
    if (bareTiming && !bareTiming->said.empty()) {
      std::printf("  %-40s %s\n", (mode + ": SDL renderer").c_str(), bareTiming->said.c_str());
    }
    if (gameTiming && bareTiming && bareTiming->medianMilliseconds > 0.0) {
      const double ratio = gameTiming->medianMilliseconds / bareTiming->medianMilliseconds;
      std::printf("  %-40s %7.2f x bare   target <= %.1f   %s\n", (mode + ": game / bare").c_str(),
                  ratio, backend.target, ratio <= backend.target ? "met" : "MISSED");
    }
    (mode == "headless" ? headlessGame : desktopGame) = gameTiming;
  }
  if (display.empty()) std::printf("  desktop: no X server (install xvfb), not measured\n");
  // What starting the game's program costs before it does anything: loading its libraries.
  bench::PrintRow("rungs --version, to its exit", bench::TimeInTurn({{rungs, "--version"}}, {})[0]);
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
