// The rule that a steady frame allocates nothing, on every screen: the whole game as
// `rungs --headless` runs it (the scene of the source tree, the software renderer), driven by
// taps to each screen, with operator new counted over a few hundred frames of it. This program
// has the counting allocator of its own (support/alloc_count.cpp), so it is not part of another
// test program.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "gameplay/gameplay.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/dummy/memory_store.h"
#include "platform/sdl/headless_backend.h"
#include "support/alloc_count.h"
#include "support/board_solver.h"

// The help window's private side, as the menus' tests reach it.
struct HelpClassTestPeer {
  static bool Visible(const HelpClass& help) { return help.visible; }
};

// The coin counter's private side: whether the shown number has reached the total.
struct CreditsTestPeer {
  static bool Settled(const Credits& credits) {
    return static_cast<int>(credits._credits) == credits.aux;
  }
};

namespace {

using GameState = GameplayClass::GameState;

// Frames that may still load what a screen shows first (pictures, texts, clips).
constexpr int kWarmUpFrames = 30;
constexpr int kSteadyFrames = 300;

// The headless program's game, on a store in memory.
class HeadlessGame {
 public:
  HeadlessGame() {
    platform::sdl::HeadlessConfig config;
    config.width = 1280;
    config.height = 720;
    config.seed = 1;
    // Short frames, so that the descent lasts a few hundred of them.
    config.deltaTime = 1.0f / 240.0f;
    std::string error;
    backend_ = platform::sdl::HeadlessBackend::Open(config, &error);
    if (!backend_) {
      ADD_FAILURE() << error;
      return;
    }
    const std::string assets = RUNGS_SOURCE_ASSETS;
    platform::KeyValueStore* store = &store_;
    session_ = app::GameSession::Start(
        backend_->GetServices(), {assets + "/scene.json", assets, app::kSystemFontDir},
        [store] { return store; }, &error);
    if (!session_) ADD_FAILURE() << error;
  }
  ~HeadlessGame() {
    // The components go before the services they draw with.
    session_.reset();
    backend_.reset();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool Ready() const { return session_ != nullptr; }
  const app::Scene& Scene() const { return session_->GetScene(); }
  Gameplay& Game() const { return *Scene().gameplay; }
  long TexturesCreated() { return backend_->Renderer().TexturesCreated(); }
  void SetSkipUnchanged(bool skip) { backend_->Renderer().SetSkipUnchanged(skip); }
  long PicturesPrepared() { return backend_->Renderer().PicturesPrepared(); }
  bool PreparingAhead() { return backend_->Renderer().PreparingAhead(); }
  long BackgroundsStretchedInFrames() {
    return backend_->Renderer().BackgroundsStretchedInFrames();
  }
  // A person reads a screen before the next tap: what is made ahead meanwhile is ready.
  void Read() {
    for (int i = 0; i < 2000 && PreparingAhead(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(2);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) backend_->RunFrame(session_->Host());
  }
  // Down and up at the centre of the named rectangle as drawn, then frames to settle.
  void Tap(const std::string& path) {
    const app::RectangleRegistry::Entry* entry = Scene().rectangles.Find(path);
    ASSERT_NE(entry, nullptr) << "the scene has no rectangle " << path;
    const RectF screen = Scene().rectangles.ScreenRect(*entry);
    // The centre the game itself uses: the corner plus the integer half of the size.
    const Vec2 centre{screen.x + static_cast<float>(entry->rectangle->realWidth / 2),
                      screen.y + static_cast<float>(entry->rectangle->realHeight / 2)};
    backend_->PointerDown(centre);
    Frames(1);
    backend_->PointerUp(centre);
    Frames(3);
  }
  void Drag(Vec2 from, Vec2 to) {
    backend_->PointerDown(from);
    Frames(1);
    for (int step = 1; step <= 8; ++step) {
      backend_->PointerMove(from + (to - from) * (static_cast<float>(step) / 8.0f));
      Frames(1);
    }
    backend_->PointerUp(to);
    Frames(3);
  }
  void Back() {
    backend_->KeyDown("escape");
    Frames(3);
  }
  // Draws the rungs that win the level, spaced down the columns from their top.
  void DrawWinningRungs() {
    const Columns& columns = Game().lineDrawnHeader;
    const std::vector<int> rungs = test_support::WinningRungs(columns);
    const GUIClass::Rectangle& strip = columns.front().line;
    const float step = static_cast<float>(strip.realHeight) / static_cast<float>(rungs.size() + 2);
    float y = static_cast<float>(strip.realTop);
    for (int c : rungs) {
      y += step;
      Drag({columns[static_cast<std::size_t>(c)].line.CenterX(), y},
           {columns[static_cast<std::size_t>(c) + 1].line.CenterX(), y});
    }
  }

 private:
  using Columns = test_support::Columns;

  std::unique_ptr<platform::sdl::HeadlessBackend> backend_;
  platform::MemoryStore store_;
  std::unique_ptr<app::GameSession> session_;
};

// What the steady frames of one screen made.
struct Steady {
  std::string screen;
  int frames = 0;
  long news = 0;
  long textures = 0;
  int preparing = 0;  // frames left out: a picture was prepared in them
};

// Counts `kSteadyFrames` frames after the warm-up, or fewer when `holds` stops holding: the
// frame after which it no longer holds moved to another screen, so it is not counted. A frame
// in which the renderer read, stretched or took up a picture prepared ahead is the picture's
// one-time work, not a steady frame: it is left out of the count, and when it comes is a
// matter of the machine's timing (the worker thread).
Steady Count(HeadlessGame& game, const std::string& screen, const std::function<bool()>& holds) {
  game.Frames(kWarmUpFrames);
  Steady steady{screen};
  for (int frame = 0; frame < kSteadyFrames && holds(); ++frame) {
    const long texturesBefore = game.TexturesCreated();
    const long preparedBefore = game.PicturesPrepared();
    const test_support::Allocations before = test_support::CountedAllocations();
    game.Frames(1);
    const test_support::Allocations made = test_support::CountedAllocations() - before;
    if (!holds()) break;
    if (game.PicturesPrepared() != preparedBefore) {
      ++steady.preparing;
      continue;
    }
    ++steady.frames;
    steady.news += made.news;
    steady.textures += game.TexturesCreated() - texturesBefore;
  }
  return steady;
}

// With unchanged frames left undrawn, as the game runs, and with every frame drawn: a steady
// frame that is drawn must allocate nothing either.
class SteadyFrames : public ::testing::TestWithParam<bool> {};

TEST_P(SteadyFrames, NoScreenAllocatesOrMakesATextureInASteadyFrame) {
  HeadlessGame game;
  ASSERT_TRUE(game.Ready());
  game.SetSkipUnchanged(GetParam());
  const app::Scene& scene = game.Scene();
  auto shown = [](const auto& component) {
    return [&component] { return component.state == MainMenu::MenuState::VISIBLE; };
  };
  auto gameIn = [&](GameState state) {
    return [&scene, state] { return scene.gameplay->gameState == state; };
  };
  auto dialogOpen = [&] { return scene.messageDialog->GetResult() == -1; };
  auto boxOpen = [&] { return scene.messageBox->IsVisible(); };
  std::vector<Steady> counted;

  counted.push_back(Count(game, "main menu", shown(*scene.mainMenu)));

  game.Tap("help.helpButton");
  counted.push_back(Count(game, "help on the main menu",
                          [&] { return HelpClassTestPeer::Visible(*scene.help); }));
  game.Back();

  game.Tap("mainMenu.packageButton");
  counted.push_back(Count(game, "shop", shown(*scene.packageMenu)));
  game.Back();

  game.Tap("mainMenu.optionsButton");
  counted.push_back(Count(game, "options", shown(*scene.optionsMenu)));
  game.Back();

  game.Tap("mainMenu.newGameButton");
  counted.push_back(Count(game, "game screen before PLAY", gameIn(GameState::STOPPED)));

  game.Tap("gameplay.menuButton");
  counted.push_back(Count(game, "pause question", dialogOpen));
  game.Tap("messageDialog.button[1]");

  game.DrawWinningRungs();
  game.Tap("gameplay.playButton");
  // Until the first head lands: its landing changes its picture.
  const Steady descent = Count(game, "descent", [&scene] {
    if (scene.gameplay->gameState != GameState::RUNNING) return false;
    for (const auto& column : scene.gameplay->lineDrawnHeader) {
      if (column.head.state != GameplayClass::HeadState::NORMAL) return false;
    }
    return true;
  });
  counted.push_back(descent);

  for (int frame = 0; frame < 10000 && scene.gameplay->gameState == GameState::RUNNING; ++frame) {
    game.Frames(1);
  }
  // The coins won run up on the counter first, a new text every frame.
  for (int frame = 0; frame < 10000 && !CreditsTestPeer::Settled(*scene.credits); ++frame) {
    game.Frames(1);
  }
  counted.push_back(Count(game, "victory message", boxOpen));

  for (const Steady& steady : counted) {
    std::printf("%-24s %3d steady frames: %ld allocations, %ld textures made (%d preparing)\n",
                steady.screen.c_str(), steady.frames, steady.news, steady.textures,
                steady.preparing);
    SCOPED_TRACE(steady.screen);
    EXPECT_GT(steady.frames, 0) << "the screen was not reached";
    EXPECT_EQ(steady.news, 0) << "allocations in " << steady.frames << " steady frames";
    EXPECT_EQ(steady.textures, 0) << "textures made in " << steady.frames << " steady frames";
  }
  EXPECT_GE(descent.frames + descent.preparing, 100) << "the descent ended before it was counted";
  EXPECT_EQ(scene.gameplay->gameState, GameState::VICTORY);
}

INSTANTIATE_TEST_SUITE_P(UnchangedFrames, SteadyFrames, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "LeftUndrawn" : "DrawnEveryFrame";
                         });

}  // namespace

// The screens one tap from the main menu have their backgrounds made ahead while it shows, and
// its own stays while they show: none of their first frames stretches a background.
TEST(FirstFrames, TheMenuScreensAndTheWayBackStretchNoBackgroundInAFrame) {
  HeadlessGame game;
  ASSERT_TRUE(game.Ready());
  game.Frames(2);
  game.Read();
  const long before = game.BackgroundsStretchedInFrames();
  for (const char* screen : {"mainMenu.packageButton", "mainMenu.optionsButton"}) {
    game.Tap(screen);
    EXPECT_EQ(game.BackgroundsStretchedInFrames(), before) << screen;
    game.Read();
    game.Back();
    EXPECT_EQ(game.BackgroundsStretchedInFrames(), before) << "back from " << screen;
    game.Read();
  }
  game.Tap("mainMenu.newGameButton");
  EXPECT_EQ(game.BackgroundsStretchedInFrames(), before) << "the game screen";
}
