// The board model's operations on the real game, with no drawing: the descent, the rung
// placement rule, the deal, a level setup, and the saved board through the SQLite store.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "board_setup.h"
#include "gameplay_test_peer.h"
#include "platform/services.h"
#include "platform/sqlite/open_store.h"
#include "state/globals.h"

namespace bench {
namespace {

using Peer = GameplayTestPeer;
using Rung = GameplayClass::LineDrawn;
using HeadState = GameplayClass::HeadState;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kSavedRungs = 50;
// The first level with rungs drawn in advance.
constexpr int kPredrawnLevel = 21;
// A level that keeps its rungs, so that saving it writes all of them.
constexpr int kKeptLevel = 7;

std::unique_ptr<BenchGame> Open(const std::string& dataDir) {
  BenchGame::Config config;
  config.width = kScreenWidth;
  config.height = kScreenHeight;
  config.dataDir = dataDir;
  std::string error;
  std::unique_ptr<BenchGame> game = BenchGame::Open(config, &error);
  if (!game) {
    std::fprintf(stderr, "bench_model: %s\n", error.c_str());
    std::exit(1);
  }
  ShowNewGame(*game);
  return game;
}

// One game for the benchmarks that need no disk.
BenchGame& Game() {
  static std::unique_ptr<BenchGame> game = Open("");
  game->Activate();
  return *game;
}

double RungEnds(const Gameplay& g) {
  std::size_t ends = 0;
  for (const GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) {
    ends += column.lineDrawn.size();
  }
  return static_cast<double>(ends);
}

void SendHeads(Gameplay& g) {
  for (GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) {
    column.head.Play(g.lineDrawnHeader, g.speed, Peer::HeadOffsetPixels(g));
  }
}

void HeadsHome(Gameplay& g) {
  const int w = g.backgroundRect.realWidth;
  const int h = g.backgroundRect.realHeight;
  for (std::size_t i = 0; i < g.lineDrawnHeader.size(); ++i) {
    GameplayClass::LineDrawnHeader& column = g.lineDrawnHeader[i];
    column.Set(static_cast<int>(i), column.head.character, column.body.character, w, h);
  }
  SendHeads(g);
}

void HeadsUpdate(benchmark::State& state) {
  Gameplay& g = Game().Game();
  SpreadRungs(g, kSavedRungs);
  HeadsHome(g);
  const float offset = Peer::HeadOffsetPixels(g);
  for (auto _ : state) {
    bool arrived = false;
    for (GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) {
      arrived = column.head.Update(g.lineDrawnHeader, offset) != HeadState::NORMAL || arrived;
    }
    if (arrived) {
      state.PauseTiming();
      HeadsHome(g);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(HeadsUpdate)->Name("model/Update of four heads");

// A pair of columns holding `count` rungs, asked about a rung below all of them: the rule
// walks both lists to their ends.
void CanDrawn(benchmark::State& state) {
  Gameplay& g = Game().Game();
  const int count = static_cast<int>(state.range(0));
  const GameplayClass::LineDrawnHeader& left = g.lineDrawnHeader[1];
  const GameplayClass::LineDrawnHeader& right = g.lineDrawnHeader[2];
  std::vector<Rung> listA;
  std::vector<Rung> listB;
  const float top = static_cast<float>(left.line.realTop);
  const float step = 6.0f;
  for (int k = 0; k < count; ++k) {
    const float y = top + step * static_cast<float>(k + 1);
    listA.emplace_back(Vec2{left.line.CenterX(), y}, Vec2{right.line.CenterX(), y}, true);
    listB.emplace_back(Vec2{right.line.CenterX(), y}, Vec2{left.line.CenterX(), y}, false);
  }
  const float below = top + step * static_cast<float>(count + 1) + 40.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Peer::CanDrawn(g, listA, listB, below, below));
  }
}
BENCHMARK(CanDrawn)->Name("model/CanDrawn")->ArgName("rungs")->Arg(0)->Arg(10)->Arg(50);

void Shuffle(benchmark::State& state) {
  Gameplay& g = Game().Game();
  for (auto _ : state) {
    Peer::Shuffle(g);
    benchmark::DoNotOptimize(Peer::ConfigHead(g).data());
  }
}
BENCHMARK(Shuffle)->Name("model/Shuffle");

// Clears the board, places the level's fixed rungs, deals and stores the arrangement.
void LoadPredrawnLevel(benchmark::State& state) {
  Gameplay& g = Game().Game();
  for (auto _ : state) Peer::LoadLevel(g, kPredrawnLevel, false);
  state.counters["rung ends"] = RungEnds(g);
}
BENCHMARK(LoadPredrawnLevel)->Name("model/LoadLevel of a pre-drawn level");

// --- the saved board through SQLite ---------------------------------------------------

// A scratch data directory, removed at exit.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rungs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "bench_model: cannot make a scratch directory\n");
      std::exit(1);
    }
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct SqliteGame {
  ScratchDirectory directory;
  std::unique_ptr<BenchGame> game = Open(directory.Path());
};

SqliteGame& StoredGame() {
  static SqliteGame stored;
  stored.game->Activate();
  return stored;
}

void SaveLevel(benchmark::State& state) {
  Gameplay& g = StoredGame().game->Game();
  SpreadRungs(g, kSavedRungs);
  for (auto _ : state) Globals::SaveLevel(kKeptLevel, g.lineDrawnHeader);
}
BENCHMARK(SaveLevel)
    ->Name("store/SaveLevel of 50 rungs, flushed to SQLite")
    ->Unit(benchmark::kMicrosecond);

void LoadLevel(benchmark::State& state) {
  Gameplay& g = StoredGame().game->Game();
  SpreadRungs(g, kSavedRungs);
  Globals::SaveLevel(kKeptLevel, g.lineDrawnHeader);
  std::vector<int32_t> targets;
  for (auto _ : state) {
    for (GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) column.Clear();
    Globals::LoadLevel(g.lineDrawnHeader, targets);
  }
  state.counters["rung ends"] = RungEnds(g);
}
BENCHMARK(LoadLevel)
    ->Name("store/LoadLevel of 50 rungs from SQLite")
    ->Unit(benchmark::kMicrosecond);

// The store keeps every value in memory once open, so a resume pays for reading the file
// when the store opens: this opens it afresh each time, as a new run does.
void OpenAndLoadLevel(benchmark::State& state) {
  SqliteGame& stored = StoredGame();
  Gameplay& g = stored.game->Game();
  SpreadRungs(g, kSavedRungs);
  Globals::SaveLevel(kKeptLevel, g.lineDrawnHeader);
  std::vector<int32_t> targets;
  platform::Services services = platform::Installed();
  for (auto _ : state) {
    platform::OpenedStore opened = platform::OpenStore(stored.directory.Path());
    services.store = opened.store.get();
    platform::Install(services);
    for (GameplayClass::LineDrawnHeader& column : g.lineDrawnHeader) column.Clear();
    Globals::LoadLevel(g.lineDrawnHeader, targets);
  }
  stored.game->Activate();
  state.counters["rung ends"] = RungEnds(g);
}
BENCHMARK(OpenAndLoadLevel)
    ->Name("store/open the SQLite store, then LoadLevel of 50 rungs")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
