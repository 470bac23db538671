#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_session.h"
#include "app/scene_loader.h"
#include "gameplay/gameplay.h"
#include "platform/dummy/memory_store.h"
#include "platform/sdl/headless_backend.h"
#include "state/globals.h"
#include "support/board_solver.h"

// A board the player drew on one screen, stored and resumed on a screen of another height,
// comes back whole and is won by the descent it was drawn for. The boards stand at the limits
// of the placement rule, where the whole-pixel gap and touch area of the new screen would
// refuse the rescaled rungs.
namespace {

using Columns = std::vector<GameplayClass::LineDrawnHeader>;
using GameState = GameplayClass::GameState;

constexpr int kLevel = 17;  // four characters, rungs kept, no rungs of its own

// The real scene on the headless backend of one size, over a store that outlives it.
class Session {
 public:
  Session(int width, int height, platform::KeyValueStore& store) {
    platform::sdl::HeadlessConfig config;
    config.width = width;
    config.height = height;
    config.deltaTime = 0.05f;
    std::string error;
    backend_ = platform::sdl::HeadlessBackend::Open(config, &error);
    if (!backend_) {
      ADD_FAILURE() << error;
      return;
    }
    const std::string assets = std::string(RUNGS_TEST_SOURCE_DIR) + "/assets";
    app::SceneSources sources{assets + "/scene.json", assets, app::kSystemFontDir};
    session_ = app::GameSession::Start(
        backend_->GetServices(), sources, [&] { return &store; }, &error);
    if (!session_) ADD_FAILURE() << error;
  }
  ~Session() {
    session_.reset();
    backend_.reset();
  }

  bool Ready() const { return session_ != nullptr; }
  Gameplay& Game() { return *session_->GetScene().gameplay; }
  Columns& Board() { return Game().lineDrawnHeader; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) backend_->RunFrame(session_->Host());
  }
  void Tap(const std::string& path) {
    const app::RectangleRegistry::Entry* entry = session_->GetScene().rectangles.Find(path);
    ASSERT_NE(entry, nullptr) << path;
    const RectF r = session_->GetScene().rectangles.ScreenRect(*entry);
    const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    backend_->PointerDown(centre);
    Frames(1);
    backend_->PointerUp(centre);
    Frames(3);
  }
  // A finger put on column c at `onLeft` and lifted on column c + 1 at `onRight`.
  void Drag(int c, float onLeft, float onRight) {
    const Columns& board = Board();
    const Vec2 from{board[static_cast<std::size_t>(c)].line.CenterX(), onLeft};
    const Vec2 to{board[static_cast<std::size_t>(c) + 1].line.CenterX(), onRight};
    backend_->PointerDown(from);
    Frames(1);
    backend_->PointerMove(to);
    Frames(1);
    backend_->PointerUp(to);
    Frames(2);
  }

 private:
  std::unique_ptr<platform::sdl::HeadlessBackend> backend_;
  std::unique_ptr<app::GameSession> session_;
};

struct Rung {
  int pair;
  float onLeft;
  float onRight;
  friend bool operator==(const Rung& a, const Rung& b) {
    return a.pair == b.pair && a.onLeft == b.onLeft && a.onRight == b.onRight;
  }
  friend std::ostream& operator<<(std::ostream& out, const Rung& r) {
    return out << "{" << r.pair << ": " << r.onLeft << " -> " << r.onRight << "}";
  }
};
using Rungs = std::vector<Rung>;

// Where a board may stand on one screen: the first and last rows of the touch area (the same
// on every column), its middle, and the minimum gap between rung ends on one column.
struct Limits {
  float top;
  float last;
  float middle;
  float gap;
};

Limits LimitsOf(const Gameplay& game) {
  const GUIClass::Rectangle& line = game.lineDrawnHeader.front().line;
  const float top = static_cast<float>(line.realTop);
  const float last = static_cast<float>(line.realTop + line.realHeight - 1);
  const float gap = std::ceil(1.5f * static_cast<float>(game.lineWidth));
  return {top, last, std::floor((top + last) / 2.0f), gap};
}

struct Board {
  const char* name;
  std::function<Rungs(const Limits&)> rungs;
};

const std::vector<Board> kBoards = {
    {"TwoRungsExactlyTheGapApart",
     [](const Limits& l) {
       return Rungs{{0, l.middle, l.middle}, {0, l.middle + l.gap, l.middle + l.gap}};
     }},
    {"EndsOfNeighbouringPairsTheGapApart",
     [](const Limits& l) {
       const float m = l.middle;
       const float g = l.gap;
       return Rungs{{0, m, m}, {1, m + g, m + g}, {1, m - g, m - g}, {2, m + 2 * g, m + 2 * g}};
     }},
    {"SlantedChain",
     [](const Limits& l) {
       const float g = l.gap;
       return Rungs{{0, l.top + 2 * g, l.middle},
                    {1, l.middle + g, l.last - 3 * g},
                    {2, l.last - 2 * g, l.top + 2 * g},
                    {2, l.last - g, l.top + 3 * g}};
     }},
    {"FirstAndLastRowsOfTheTouchArea",
     [](const Limits& l) {
       const float g = l.gap;
       return Rungs{{0, l.top, l.top},
                    {0, l.last, l.last - 2 * g},
                    {1, l.top + g, l.last - g},
                    {2, l.top, l.top + 2 * g},
                    {2, l.last, l.last}};
     }},
};

struct Screens {
  int savedWidth, savedHeight, resumedWidth, resumedHeight;
};

const std::vector<Screens> kScreens = {{1920, 1080, 1280, 720},
                                       {1280, 720, 1920, 1080},
                                       {2560, 1440, 480, 320},
                                       {480, 320, 2560, 1440},
                                       {1920, 1080, 1808, 1017}};

Rungs RungsOn(const Columns& board) {
  Rungs rungs;
  for (std::size_t c = 0; c + 1 < board.size(); ++c) {
    for (const GameplayClass::LineDrawn& end : board[c].lineDrawn) {
      if (end.left) rungs.push_back({static_cast<int>(c), end.lineIni.y, end.lineEnd.y});
    }
  }
  return rungs;
}

Rungs Rescaled(Rungs rungs, int from, int to) {
  for (Rung& r : rungs) {
    r.onLeft = (r.onLeft * static_cast<float>(to)) / static_cast<float>(from);
    r.onRight = (r.onRight * static_cast<float>(to)) / static_cast<float>(from);
  }
  return rungs;
}

// Heads and bodies that the rungs on `board` solve: head j has character j, and so has the
// body it arrives at.
void DealSolvedBy(Columns& board) {
  const std::vector<int> arrivals = test_support::Arrivals(board);
  for (std::size_t j = 0; j < board.size(); ++j) {
    board[j].head.character = static_cast<int32_t>(j);
    board[static_cast<std::size_t>(arrivals[j])].body.character = static_cast<int32_t>(j);
  }
}

// The board drawn by touch on the first screen and stored as the game stores a level reached;
// answers the rungs as the game placed them.
Rungs DrawAndStore(const Board& board, const Screens& screens, platform::KeyValueStore& store) {
  Session session(screens.savedWidth, screens.savedHeight, store);
  if (!session.Ready()) return {};
  session.Tap("mainMenu.newGameButton");
  const Rungs wanted = board.rungs(LimitsOf(session.Game()));
  for (const Rung& r : wanted) session.Drag(r.pair, r.onLeft, r.onRight);
  const Rungs placed = RungsOn(session.Board());
  EXPECT_EQ(placed.size(), wanted.size()) << "the game refused a rung of the board itself";
  DealSolvedBy(session.Board());
  Globals::SaveLevel(kLevel, session.Board());
  Globals::SaveLevelConfig(session.Board());
  return placed;
}

class ResumeOnAnotherScreen
    : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(ResumeOnAnotherScreen, TheStoredBoardComesBackWholeAndWins) {
  const Board& board = kBoards[std::get<0>(GetParam())];
  const Screens& screens = kScreens[std::get<1>(GetParam())];
  platform::MemoryStore store;
  const Rungs placed = DrawAndStore(board, screens, store);
  ASSERT_FALSE(placed.empty());

  Session session(screens.resumedWidth, screens.resumedHeight, store);
  ASSERT_TRUE(session.Ready());
  session.Tap("mainMenu.resumeButton");
  ASSERT_EQ(session.Game().Level(), kLevel);
  EXPECT_EQ(RungsOn(session.Board()), Rescaled(placed, screens.savedHeight, screens.resumedHeight));
  session.Tap("gameplay.playButton");
  for (int frame = 0; frame < 2000 && session.Game().gameState == GameState::RUNNING; ++frame) {
    session.Frames(1);
  }
  EXPECT_EQ(session.Game().gameState, GameState::VICTORY)
      << "the descent ended in state " << static_cast<int>(session.Game().gameState);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
  const Screens& s = kScreens[std::get<1>(info.param)];
  return std::string(kBoards[std::get<0>(info.param)].name) + "_" + std::to_string(s.savedHeight) +
         "to" + std::to_string(s.resumedHeight);
}

INSTANTIATE_TEST_SUITE_P(Boards, ResumeOnAnotherScreen,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kBoards.size()),
                                            ::testing::Range<std::size_t>(0, kScreens.size())),
                         CaseName);

}  // namespace
