// A whole play: the peak resident memory and the time of every frame of a headless run that
// plays 100 levels through the real input, on the SQLite store in a scratch data directory.
// It wins every level it can by dragging the rungs that solve it; once the rungs no longer fit
// on the board it loses one, which starts the game again at level 1. Frames are timed from
// the main menu's first on, the tap that opens the game screen among them.
//
//   bench_play [--size WxH] [--levels N] [--desktop]
//
// Frames are 1/60 s, a display's refresh. With --desktop the game plays in a window (an X
// server must be there) on the desktop backend, with its real clock, and sleeps to the
// display after every frame as the game's loop does; only a frame's own work is timed.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_game.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "size_arg.h"
#include "support/board_solver.h"

namespace bench {
namespace {

using GameState = GameplayClass::GameState;

// A frame of a 60 Hz display, so that the frames counted are the frames a player sees.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kDragSteps = 4;
constexpr int kMaxFramesPerDescent = 20000;
constexpr int kMaxSettleFrames = 10;
// The quickest a person answers a message: read it, and reach for the button.
constexpr std::chrono::milliseconds kReadingTime{250};

struct Tally {
  int won = 0;
  int lost = 0;
  long frames = 0;
};

// What a frame may take to keep 60 frames a second.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Wall-clock milliseconds of every frame, kept in storage made before the play.
class FrameTimes {
 public:
  FrameTimes() {
    times_.reserve(1 << 18);
    phases_.reserve(1 << 18);
  }
  template <typename Run>
  void Time(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    times_.push_back(took.count());
    phases_.push_back(phase_);
  }
  // What the frames timed from now on show, named beside the slowest.
  void SetPhase(const char* phase) { phase_ = phase; }
  void Print() const {
    if (times_.empty()) return;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](double fraction) {
      return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
    };
    const long over =
        std::count_if(sorted.begin(), sorted.end(), [](double t) { return t > kFrameBudgetMs; });
    std::printf(
        "  frame, ms: median %.2f, 99th percentile %.2f, worst %.2f   target worst <= %.1f"
        "   %s\n",
        at(0.5), at(0.99), sorted.back(), kFrameBudgetMs,
        sorted.back() <= kFrameBudgetMs ? "met" : "MISSED");
    std::printf("  frames over %.1f ms: %ld of %zu; the slowest:", kFrameBudgetMs, over,
                sorted.size());
    std::vector<std::size_t> order(times_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return times_[a] > times_[b]; });
    for (std::size_t i = 0; i < 5 && i < order.size(); ++i) {
      std::printf(" %.1f (%s)", times_[order[i]], phases_[order[i]]);
    }
    std::printf("\n");
  }

 private:
  std::vector<double> times_;
  std::vector<const char*> phases_;
  const char* phase_ = "main menu";
};

class Player {
 public:
  Player(BenchGame& game, FrameTimes& times) : game_(game), times_(times) {}

  // Plays the level on the board to its end and answers the message or question.
  void PlayLevel(Tally& tally) {
    times_.SetPhase("rungs drawn");
    DrawWinningRungs();
    times_.SetPhase("PLAY");
    Tap("gameplay.playButton");
    times_.SetPhase("descent");
    // The press counts in a frame after the release.
    for (int i = 0; i < kMaxSettleFrames && Game().gameState == GameState::STOPPED; ++i) Frame();
    for (int i = 0; i < kMaxFramesPerDescent && Game().gameState == GameState::RUNNING; ++i) {
      Frame();
    }
    times_.SetPhase("result message");
    ReadMessage();
    if (Game().gameState == GameState::VICTORY) {
      ++tally.won;
      Tap("messageBox.button");
    } else {
      ++tally.lost;
      // The defeat question: play again from level 1.
      Tap("messageDialog.button[1]");
    }
    // The next level is set up in a frame after the answer.
    times_.SetPhase("next level");
    for (int i = 0; i < kMaxSettleFrames && Game().gameState != GameState::STOPPED; ++i) Frame();
    tally.frames = frames_;
  }

 private:
  Gameplay& Game() { return game_.Game(); }

 public:
  // A person takes a moment to read a screen or a message before answering it, and the game
  // readies what comes next meanwhile; the bench, much quicker, waits as long as that takes,
  // to at most a quick reader's moment. The headless frames run faster than the clock:
  // without this the answer would come before a picture could be read.
  void ReadMessage() {
    const auto start = std::chrono::steady_clock::now();
    while (game_.Renderer().ReadingAhead() &&
           std::chrono::steady_clock::now() - start < kReadingTime) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::chrono::duration<double, std::milli> read = std::chrono::steady_clock::now() - start;
    readingMs_ += read.count();
  }

 private:
  // Only the frame's own work is timed; in a window the wait for the display follows, as in
  // the game's loop.
  void Frame() {
    times_.Time([this] { game_.Frame(); });
    game_.WaitForDisplay();
    ++frames_;
  }

  // Press and release at the rectangle's centre, as BenchGame::Tap, each frame timed.
  void Tap(const std::string& path) {
    times_.Time([this, &path] { game_.Press(path); });
    game_.WaitForDisplay();
    times_.Time([this, &path] { game_.Release(path); });
    game_.WaitForDisplay();
    frames_ += 2;
  }

  // Drags the rungs that win the level, each below all the others; false (and nothing drawn)
  // when they do not fit on the board.
  bool DrawWinningRungs() {
    const std::vector<int> rungs = test_support::WinningRungs(Game().lineDrawnHeader);
    const float gap = std::ceil(1.5f * static_cast<float>(Game().lineWidth)) + 1.0f;
    float lowest = 0.0f;
    for (const GameplayClass::LineDrawnHeader& column : Game().lineDrawnHeader) {
      lowest = std::max(lowest, static_cast<float>(column.line.realTop) + gap);
      for (const GameplayClass::LineDrawn& end : column.lineDrawn) {
        lowest = std::max(lowest, end.lineIni.y);
      }
    }
    const GUIClass::Rectangle& strip = Game().lineDrawnHeader.front().line;
    const float bottom = static_cast<float>(strip.realTop + strip.realHeight) - gap;
    if (lowest + gap * static_cast<float>(rungs.size()) > bottom) return false;
    for (int pair : rungs) {
      lowest += gap;
      Drag(pair, lowest);
    }
    return true;
  }

  void Drag(int pair, float y) {
    const auto& columns = Game().lineDrawnHeader;
    const Vec2 from{columns[static_cast<std::size_t>(pair)].line.CenterX(), y};
    const Vec2 to{columns[static_cast<std::size_t>(pair) + 1].line.CenterX(), y};
    game_.Down(from);
    Frame();
    for (int i = 1; i <= kDragSteps; ++i) {
      game_.Move(from + (to - from) * (static_cast<float>(i) / kDragSteps));
      Frame();
    }
    game_.Up(to);
    Frame();
  }

  BenchGame& game_;
  FrameTimes& times_;
  long frames_ = 0;
  double readingMs_ = 0.0;

 public:
  double ReadingMs() const { return readingMs_; }
};

long CurrentResidentKilobytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Megabytes(long kilobytes) {
  return static_cast<double>(kilobytes) / 1024.0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::string size = "1280x720";
  int levels = 100;
  bool desktop = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--desktop") == 0) desktop = true;
    if (i + 1 >= argc) continue;
    if (std::strcmp(argv[i], "--size") == 0)
      size = argv[++i];
    else if (std::strcmp(argv[i], "--levels") == 0)
      levels = std::atoi(argv[++i]);
  }
  bench::BenchGame::Config config;
  if (!bench::ParseSize(size, &config.width, &config.height) || levels <= 0) {
    std::fprintf(stderr, "usage: bench_play [--size WxH] [--levels N] [--desktop]\n");
    return 2;
  }
  std::string dataDir = (std::filesystem::temp_directory_path() / "rungs-play-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    std::fprintf(stderr, "bench_play: cannot make a scratch directory\n");
    return 1;
  }
  config.dataDir = dataDir;
  config.deltaTime = bench::kFrameTime;
  config.desktop = desktop;
  std::string error;
  std::unique_ptr<bench::BenchGame> game = bench::BenchGame::Open(config, &error);
  if (!game) {
    std::fprintf(stderr, "bench_play: %s\n", error.c_str());
    return 1;
  }
  // The first repaint is the start-up's, measured by bench_startup.
  const auto start = std::chrono::steady_clock::now();
  game->Frames(2);
  const std::chrono::duration<double, std::milli> startUp =
      std::chrono::steady_clock::now() - start;
  bench::FrameTimes times;
  const long atMenu = bench::CurrentResidentKilobytes();
  bench::Player player(*game, times);
  player.ReadMessage();
  for (const auto& frame :
       {std::function<void()>([&game] { game->Press("mainMenu.newGameButton"); }),
        std::function<void()>([&game] { game->Release("mainMenu.newGameButton"); }),
        std::function<void()>([&game] { game->Frame(); }),
        std::function<void()>([&game] { game->Frame(); })}) {
    times.Time(frame);
    game->WaitForDisplay();
  }
  bench::Tally tally;
  for (int level = 0; level < levels; ++level) player.PlayLevel(tally);
  const long skipped = game->Renderer().FramesSkipped();
  const long atEnd = bench::CurrentResidentKilobytes();
  const long peak = std::max(bench::PeakResidentKilobytes(), atEnd);
  game.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);

  if (desktop) {
    std::printf("\nA play in a window at %s, the desktop backend and its real clock\n",
                size.c_str());
  } else {
    std::printf("\nA headless play at %s, software path\n", size.c_str());
  }
  std::printf(
      "  levels played %d (won %d, lost %d), %ld frames, %ld of them unchanged and not drawn\n",
      tally.won + tally.lost, tally.won, tally.lost, tally.frames, skipped);
  std::printf("  the main menu's first two frames (start-up, not counted below) %.1f ms\n",
              startUp.count());
  times.Print();
  std::printf("  waited for the next screen's pictures while reading: %.0f ms in all\n",
              player.ReadingMs());
  std::printf("  resident at the main menu            %8.1f MB\n", bench::Megabytes(atMenu));
  std::printf("  resident after the last level        %8.1f MB\n", bench::Megabytes(atEnd));
  if (desktop) {
    std::printf("  peak resident                        %8.1f MB\n", bench::Megabytes(peak));
  } else {
    std::printf("  peak resident                        %8.1f MB   target <= 40 MB   %s\n",
                bench::Megabytes(peak), bench::Megabytes(peak) <= 40.0 ? "met" : "MISSED");
  }
  return 0;
}
