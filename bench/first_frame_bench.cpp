// The first frame of every screen a player opens, counted in instructions of the game's own
// thread beside the yardstick (a bare SDL2 program showing a full-screen picture and 100
// quads). The
// player reads each screen before the next tap, as a person does, so that what the game
// readies ahead has been read; the frame of the tap and the frame after it are each counted,
// and the dearer of the two is the screen's first frame.
//
//   bench_first_frames [--size WxH]
//
// bench/first_frames.py runs it under valgrind's callgrind (--instr-atstart=no
// --separate-threads=yes) and prints the counts.
//
// Outside valgrind it prints the thread's CPU time of each frame instead, a rougher figure.

#include <valgrind/callgrind.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_game.h"
#include "reference_frame.h"
#include "screen_yardstick.h"
#include "size_arg.h"
#include "support/board_solver.h"

namespace bench {
namespace {

using GameState = GameplayClass::GameState;

// A person reads a screen for a second or two before the next tap.
constexpr std::chrono::milliseconds kReadingTime{2000};
constexpr int kDragSteps = 4;
constexpr int kMaxFrames = 20000;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class FirstFrames {
 public:
  explicit FirstFrames(BenchGame& game) : game_(game) {}

  // Counts `step` (one or more frames) as the screen `name`.
  void Count(const char* name, const std::function<void()>& step) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    const double start = ThreadCpuMs();
    step();
    const double ms = ThreadCpuMs() - start;
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("first frame: %-28s %7.2f ms CPU\n", name, ms);
  }

  // The tap that opens a screen: its release frame and the one after, where the new screen
  // first draws.
  void Open(const char* name, const std::string& path) {
    Read();
    game_.Press(path);
    Count(name, [this, &path] { game_.Release(path); });
    Count(name, [this] { game_.Frame(); });
  }

  void Read() {
    game_.Frames(2);
    const auto start = std::chrono::steady_clock::now();
    while (game_.Renderer().ReadingAhead() &&
           std::chrono::steady_clock::now() - start < kReadingTime) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game_.Frames(2);
  }

  // Drags the rungs that win the level, each below the others.
  void DrawWinningRungs() {
    Gameplay& play = game_.Game();
    const std::vector<int> rungs = test_support::WinningRungs(play.lineDrawnHeader);
    const float gap = std::ceil(1.5f * static_cast<float>(play.lineWidth)) + 1.0f;
    float y = static_cast<float>(play.lineDrawnHeader.front().line.realTop) + gap;
    for (int pair : rungs) {
      y += gap;
      const auto& columns = play.lineDrawnHeader;
      const Vec2 from{columns[static_cast<std::size_t>(pair)].line.CenterX(), y};
      const Vec2 to{columns[static_cast<std::size_t>(pair) + 1].line.CenterX(), y};
      game_.Down(from);
      game_.Frame();
      for (int i = 1; i <= kDragSteps; ++i) {
        game_.Move(from + (to - from) * (static_cast<float>(i) / kDragSteps));
        game_.Frame();
      }
      game_.Up(to);
      game_.Frame();
    }
  }

  // PLAY, then the frames of the descent up to the frame before the message shows; that one
  // is counted as `name`.
  void Descend(const char* name) {
    Read();
    game_.Tap("gameplay.playButton");
    for (int i = 0; i < kMaxFrames && game_.Game().gameState == GameState::STOPPED; ++i) {
      game_.Frame();
    }
    // Every frame of the descent is counted afresh; the one the message shows in is kept.
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < kMaxFrames && !Ended(); ++i) {
      CALLGRIND_ZERO_STATS;
      const double start = ThreadCpuMs();
      game_.Frame();
      if (Ended()) {
        const double ms = ThreadCpuMs() - start;
        CALLGRIND_DUMP_STATS_AT(name);
        std::printf("first frame: %-28s %7.2f ms CPU\n", name, ms);
      }
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    Count(name, [this] { game_.Frame(); });
  }

 private:
  bool Ended() {
    const GameState state = game_.Game().gameState;
    return state == GameState::VICTORY || state == GameState::LOSE;
  }

  BenchGame& game_;
};

void Walk(BenchGame& game) {
  FirstFrames frames(game);
  game.Frames(2);
  frames.Open("shop", "mainMenu.packageButton");
  frames.Open("main menu, from the shop", "gameplay.menuButton");
  frames.Open("options", "mainMenu.optionsButton");
  frames.Open("main menu, from the options", "gameplay.menuButton");
  frames.Open("help on the main menu", "help.helpButton");
  frames.Read();
  game.Tap("help.closeButton");
  frames.Open("game screen", "mainMenu.newGameButton");
  frames.Open("help on the game screen", "help.helpButton");
  frames.Read();
  game.Tap("help.closeButton");
  frames.DrawWinningRungs();
  frames.Descend("victory");
  frames.Open("next level", "messageBox.button");
  frames.Open("pause question", "gameplay.menuButton");
  frames.Open("main menu, from the pause", "messageDialog.button[0]");
  frames.Open("game screen, resumed", "mainMenu.resumeButton");
  // The rungs kept from the level before: the deal never lets the board as it stands win.
  frames.Descend("defeat");
  frames.Read();
  // The yardstick: a bare SDL2 program's new screen, its pictures read beforehand.
  const std::string assets = RUNGS_SOURCE_ASSETS;
  ScreenYardstick yardstick(assets + "/pictures/menu_background.png",
                            assets + "/characters/cat_normal.png", game.Width(), game.Height());
  if (!yardstick.Ready()) {
    std::fprintf(stderr, "bench_first_frames: the yardstick's pictures cannot be read\n");
    return;
  }
  yardstick.Draw();
  frames.Count("yardstick", [&yardstick] { yardstick.Draw(); });
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::string size = "2400x1080";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0) size = argv[++i];
  }
  bench::BenchGame::Config config;
  if (!bench::ParseSize(size, &config.width, &config.height)) {
    std::fprintf(stderr, "usage: bench_first_frames [--size WxH]\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<bench::BenchGame> game = bench::BenchGame::Open(config, &error);
  if (!game) {
    std::fprintf(stderr, "bench_first_frames: %s\n", error.c_str());
    return 1;
  }
  bench::Walk(*game);
  return 0;
}
