// Memory: the peak resident memory of a headless run that plays 100 levels through the real
// input, on the SQLite store in a scratch data directory. It wins every level it can by
// dragging the rungs that solve it; once the rungs no longer fit on the board it loses one,
// which starts the game again at level 1.
//
//   bench_play [--size WxH] [--levels N]

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "size_arg.h"
#include "support/board_solver.h"

namespace bench {
namespace {

using GameState = GameplayClass::GameState;

// The largest frame time the descent takes whole: the fewest frames per level.
constexpr float kFrameTime = 0.05f;
constexpr int kDragSteps = 4;
constexpr int kMaxFramesPerDescent = 20000;
constexpr int kMaxSettleFrames = 10;

struct Tally {
  int won = 0;
  int lost = 0;
  long frames = 0;
};

class Player {
 public:
  explicit Player(BenchGame& game) : game_(game) {}

  // Plays the level on the board to its end and answers the message or question.
  void PlayLevel(Tally& tally) {
    DrawWinningRungs();
    Tap("gameplay.playButton");
    // The press counts in a frame after the release.
    for (int i = 0; i < kMaxSettleFrames && Game().gameState == GameState::STOPPED; ++i) Frame();
    for (int i = 0; i < kMaxFramesPerDescent && Game().gameState == GameState::RUNNING; ++i) {
      Frame();
    }
    if (Game().gameState == GameState::VICTORY) {
      ++tally.won;
      Tap("messageBox.button");
    } else {
      ++tally.lost;
      // The defeat question: play again from level 1.
      Tap("messageDialog.button[1]");
    }
    // The next level is set up in a frame after the answer.
    for (int i = 0; i < kMaxSettleFrames && Game().gameState != GameState::STOPPED; ++i) Frame();
    tally.frames = frames_;
  }

 private:
  Gameplay& Game() { return game_.Game(); }

  void Frame() {
    game_.Frame();
    ++frames_;
  }

  void Tap(const std::string& path) {
    game_.Tap(path);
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
  long frames_ = 0;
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
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size") == 0) size = argv[i + 1];
    if (std::strcmp(argv[i], "--levels") == 0) levels = std::atoi(argv[i + 1]);
  }
  bench::BenchGame::Config config;
  if (!bench::ParseSize(size, &config.width, &config.height) || levels <= 0) {
    std::fprintf(stderr, "usage: bench_play [--size WxH] [--levels N]\n");
    return 2;
  }
  std::string dataDir = (std::filesystem::temp_directory_path() / "rungs-play-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    std::fprintf(stderr, "bench_play: cannot make a scratch directory\n");
    return 1;
  }
  config.dataDir = dataDir;
  config.deltaTime = bench::kFrameTime;
  std::string error;
  std::unique_ptr<bench::BenchGame> game = bench::BenchGame::Open(config, &error);
  if (!game) {
    std::fprintf(stderr, "bench_play: %s\n", error.c_str());
    return 1;
  }
  game->Frames(2);
  const long atMenu = bench::CurrentResidentKilobytes();
  game->Tap("mainMenu.newGameButton");
  game->Frames(2);
  bench::Player player(*game);
  bench::Tally tally;
  for (int level = 0; level < levels; ++level) player.PlayLevel(tally);
  const long atEnd = bench::CurrentResidentKilobytes();
  const long peak = std::max(bench::PeakResidentKilobytes(), atEnd);
  game.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);

  std::printf("\nMemory of a headless run at %s, software path\n", size.c_str());
  std::printf("  levels played %d (won %d, lost %d), %ld frames\n", tally.won + tally.lost,
              tally.won, tally.lost, tally.frames);
  std::printf("  resident at the main menu            %8.1f MB\n", bench::Megabytes(atMenu));
  std::printf("  resident after the last level        %8.1f MB\n", bench::Megabytes(atEnd));
  std::printf("  peak resident                        %8.1f MB   target <= 40 MB   %s\n",
              bench::Megabytes(peak), bench::Megabytes(peak) <= 40.0 ? "met" : "MISSED");
  return 0;
}
