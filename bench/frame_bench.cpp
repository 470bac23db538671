// The CPU time of one frame of the game on the headless software path, each scene beside a
// bare frame (the screen cleared and presented) measured in the same run.
//
//   bench_frames [--size WxH] [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "board_setup.h"
#include "collecting_reporter.h"
#include "reference_frame.h"
#include "size_arg.h"
#include "support/alloc_count.h"
#include "yardstick_frame.h"

namespace bench {
namespace {

using test_support::Allocations;
using test_support::CountedAllocations;

using GameState = GameplayClass::GameState;

// Frames of a steady scene whose allocations and new textures are counted.
constexpr int kSteadyFrames = 60;
constexpr int kTypicalRungs = 50;
constexpr int kManyRungs = 200;

struct FrameCase {
  const char* key;
  const char* label;
};

// In the order they are printed.
constexpr FrameCase kBare{"bare", "bare frame (clear and present)"};
constexpr FrameCase kReference{"reference",
                               "reference frame (the game screen's unavoidable draws)"};
constexpr FrameCase kYardstick{"yardstick", "yardstick (bare SDL2, same pictures once each)"};
constexpr FrameCase kMainMenu{"main_menu", "main menu"};
constexpr FrameCase kGame0{"game_0_rungs", "game screen, STOPPED, 0 rungs"};
constexpr FrameCase kGame50{"game_50_rungs", "game screen, STOPPED, 50 rungs"};
constexpr FrameCase kGame200{"game_200_rungs", "game screen, STOPPED, 200 rungs"};
constexpr FrameCase kDragging{"rung_dragged", "game screen, a rung dragged (live preview)"};
constexpr FrameCase kRunning{"heads_running", "game screen, the four heads running"};
constexpr FrameCase kCaptureBoard{"capture_board", "frame capturing the board picture (50 rungs)"};
constexpr FrameCase kCaptureStrip{"capture_strip", "frame capturing a new rung's strip"};
constexpr FrameCase kAll[] = {kBare,    kReference,    kYardstick,   kMainMenu,
                              kGame0,   kGame50,       kGame200,     kDragging,
                              kRunning, kCaptureBoard, kCaptureStrip};
// The game screen's steady frames, which must fit one frame's budget.
constexpr FrameCase kGameScreen[] = {kGame0, kGame50, kGame200, kDragging, kRunning};

BenchGame* game = nullptr;

// Counts what `kSteadyFrames` calls of `frame` allocate and how many textures they make.
void CountSteady(benchmark::State& state, const std::function<void()>& frame) {
  const long textures = game->Renderer().TexturesCreated();
  const Allocations before = CountedAllocations();
  for (int i = 0; i < kSteadyFrames; ++i) frame();
  const Allocations made = CountedAllocations() - before;
  const double frames = kSteadyFrames;
  state.counters["news/frame"] = static_cast<double>(made.news) / frames;
  state.counters["mallocs/frame"] = static_cast<double>(made.mallocs) / frames;
  state.counters["textures/frame"] =
      static_cast<double>(game->Renderer().TexturesCreated() - textures) / frames;
}

// Runs `frame` as the measured step, then counts a steady stretch of it.
void Measure(benchmark::State& state, const std::function<void()>& frame) {
  for (auto _ : state) frame();
  CountSteady(state, frame);
}

void BoardWithRungs(int rungs) {
  ShowNewGame(*game);
  SpreadRungs(game->Game(), rungs);
  RecaptureBoard(game->Game());
  game->Frame();
}

void Bare(benchmark::State& state) {
  platform::Renderer& renderer = game->Renderer();
  Measure(state, [&renderer] {
    renderer.BeginFrame();
    renderer.EndFrame();
  });
}

void Reference(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  ReferenceFrame reference(*game);
  Measure(state, [&reference] { reference.Draw(); });
}

void Yardstick(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  ReferenceFrame reference(*game);
  YardstickFrame yardstick(reference, game->Width(), game->Height());
  Measure(state, [&yardstick] { yardstick.Draw(); });
}

void MainMenuFrame(benchmark::State& state) {
  ShowMainMenu(*game);
  Measure(state, [] { game->Frame(); });
}

void GameScreen(benchmark::State& state, int rungs) {
  BoardWithRungs(rungs);
  Measure(state, [] { game->Frame(); });
}

// The finger stays down on column 0 and wavers over column 1, so every frame draws the
// preview and asks whether the rung may go there.
void RungDragged(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  Gameplay& g = game->Game();
  std::optional<Vec2> start = FreeSpot(g, 0);
  if (!start) {
    // Thick rungs leave no gap between those spread: one of them, taken out, leaves one.
    TakeOutMiddleRung(g, 0);
    RecaptureBoard(g);
    game->Frame();
    start = FreeSpot(g, 0);
  }
  if (!start) {
    state.SkipWithError("no room on column 0 to start a rung");
    return;
  }
  const GUIClass::Rectangle& target = g.lineDrawnHeader[1].line;
  const float quarter = static_cast<float>(target.realWidth) / 4.0f;
  const Vec2 near{target.CenterX() - quarter, start->y + 6.0f};
  const Vec2 far{target.CenterX() + quarter, start->y + 10.0f};
  game->Down(*start);
  game->Frame();
  bool there = false;
  Measure(state, [&] {
    there = !there;
    game->Move(there ? far : near);
    game->Frame();
  });
  // Lifted between the columns: nothing is placed.
  const GUIClass::Rectangle& left = g.lineDrawnHeader[0].line;
  const float between =
      (static_cast<float>(left.realLeft + left.realWidth) + static_cast<float>(target.realLeft)) /
      2.0f;
  game->Up({between, start->y});
  game->Frame();
}

void HeadsRunning(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  PressPlay(game->Game());
  auto frame = [] { game->Frame(); };
  for (auto _ : state) {
    if (game->Game().gameState != GameState::RUNNING) {
      state.PauseTiming();
      RestartDescent(*game, kTypicalRungs);
      state.ResumeTiming();
    }
    frame();
  }
  // A fresh descent lasts far longer than the counted frames.
  RestartDescent(*game, kTypicalRungs);
  game->Frame();
  CountSteady(state, frame);
  ShowMainMenu(*game);
}

void CaptureBoard(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  Measure(state, [] {
    RecaptureBoard(game->Game());
    game->Frame();
  });
}

void CaptureStrip(benchmark::State& state) {
  BoardWithRungs(kTypicalRungs);
  // A rung of the middle pair, as if it had just been drawn.
  const std::vector<GameplayClass::LineDrawn>& ends = game->Game().lineDrawnHeader[1].lineDrawn;
  GameplayClass::LineDrawn rung;
  for (const GameplayClass::LineDrawn& end : ends) {
    if (end.left) rung = end;
  }
  Measure(state, [&rung] {
    RecaptureStrip(game->Game(), rung);
    game->Frame();
  });
}

void Register(const std::string& size) {
  auto add = [&size](const FrameCase& scene, auto function) {
    benchmark::RegisterBenchmark((size + "/" + scene.key).c_str(), function)
        ->Unit(benchmark::kMillisecond);
  };
  add(kBare, Bare);
  add(kReference, Reference);
  add(kYardstick, Yardstick);
  add(kMainMenu, MainMenuFrame);
  add(kGame0, [](benchmark::State& state) { GameScreen(state, 0); });
  add(kGame50, [](benchmark::State& state) { GameScreen(state, kTypicalRungs); });
  add(kGame200, [](benchmark::State& state) { GameScreen(state, kManyRungs); });
  add(kDragging, RungDragged);
  add(kRunning, HeadsRunning);
  add(kCaptureBoard, CaptureBoard);
  add(kCaptureStrip, CaptureStrip);
}

// --- the summary ------------------------------------------------------------------------

const CollectingReporter::Figures* Find(const CollectingReporter& report, const std::string& size,
                                        const FrameCase& scene) {
  return report.Find(size + "/" + scene.key);
}

double Counter(const CollectingReporter::Figures& figures, const char* name) {
  auto found = figures.counters.find(name);
  return found == figures.counters.end() ? 0.0 : found->second;
}

void PrintRatio(const char* what, const CollectingReporter::Figures* a,
                const CollectingReporter::Figures* b, double target) {
  if (!a || !b || b->cpuMilliseconds <= 0.0) {
    std::printf("  %-52s missing\n", what);
    return;
  }
  const double ratio = a->cpuMilliseconds / b->cpuMilliseconds;
  std::printf("  %-52s %6.2f   target <= %.1f   %s\n", what, ratio, target,
              ratio <= target ? "met" : "MISSED");
}

void PrintSummary(const CollectingReporter& report, const std::string& size, double budget) {
  const CollectingReporter::Figures* bare = Find(report, size, kBare);
  std::printf("\nFrames at %s, headless software path: CPU time per frame\n", size.c_str());
  std::printf("  %-52s %9s %8s %8s %9s %9s\n", "", "ms/frame", "x bare", "news/fr", "mallocs/fr",
              "textures/fr");
  for (const FrameCase& scene : kAll) {
    const CollectingReporter::Figures* f = Find(report, size, scene);
    if (!f) {
      std::printf("  %-52s missing\n", scene.label);
      continue;
    }
    const double ratio =
        bare && bare->cpuMilliseconds > 0.0 ? f->cpuMilliseconds / bare->cpuMilliseconds : 0.0;
    std::printf("  %-52s %9.3f %8.2f %8.2f %9.2f %9.2f\n", scene.label, f->cpuMilliseconds, ratio,
                Counter(*f, "news/frame"), Counter(*f, "mallocs/frame"),
                Counter(*f, "textures/frame"));
  }
  std::printf("Targets at %s\n", size.c_str());
  PrintRatio("game screen with 50 rungs / reference frame", Find(report, size, kGame50),
             Find(report, size, kReference), 1.3);
  PrintRatio("game screen with 50 rungs / yardstick", Find(report, size, kGame50),
             Find(report, size, kYardstick), 1.3);
  PrintRatio("game screen with 200 rungs / with 0 rungs", Find(report, size, kGame200),
             Find(report, size, kGame0), 1.1);
  for (const FrameCase& scene : kGameScreen) {
    const CollectingReporter::Figures* f = Find(report, size, scene);
    if (!f) continue;
    const bool steady = Counter(*f, "news/frame") == 0.0 && Counter(*f, "mallocs/frame") == 0.0 &&
                        Counter(*f, "textures/frame") == 0.0;
    std::printf("  %-52s %6.2f ms   budget %.1f ms   %s; %s\n", scene.label, f->cpuMilliseconds,
                budget, f->cpuMilliseconds <= budget ? "met" : "MISSED",
                steady ? "allocates nothing, makes no texture" : "ALLOCATES OR MAKES TEXTURES");
  }
}

// What one frame of the game screen may cost: a 60 Hz frame at 1920x1080, 4 ms at 1280x720.
double BudgetFor(int height) {
  return height >= 1080 ? 16.7 : 4.0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::string size = "1280x720";
  // The machine may be busy with other work: many short repetitions of every scene, shuffled
  // among each other so that a busy spell falls on all alike, of which the median counts.
  // Options given on the command line come later and win.
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
  std::string minTime = "--benchmark_min_time=0.1";
  std::vector<char*> rest{argv[0], repetitions.data(), interleave.data(), aggregatesOnly.data(),
                          minTime.data()};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      size = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  int width = 0, height = 0;
  if (!bench::ParseSize(size, &width, &height)) {
    std::fprintf(stderr, "bench_frames: --size wants WxH, not '%s'\n", size.c_str());
    return 2;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  std::string error;
  bench::BenchGame::Config config;
  config.width = width;
  config.height = height;
  std::unique_ptr<bench::BenchGame> game = bench::BenchGame::Open(config, &error);
  if (!game) {
    std::fprintf(stderr, "bench_frames: %s\n", error.c_str());
    return 1;
  }
  bench::game = game.get();
  // What drawing a frame costs: none is left out for being unchanged.
  game->Renderer().SetSkipUnchanged(false);
  game->Frames(2);
  bench::Register(size);
  bench::CollectingReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  bench::PrintSummary(report, size, bench::BudgetFor(height));
  benchmark::Shutdown();
  return 0;
}
