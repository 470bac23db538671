#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

using Peer = GameplayTestPeer;

// Rungs a head would go round forever on: on column 1 it meets the end at 380, crosses to 200
// on column 0, meets the end at 320 there and is back on column 1 at 320, above 380 again.
void AddEndlessRungs(Columns& board) {
  AddRung(board, 0, 120.0f, 320.0f);
  AddRung(board, 0, 200.0f, 380.0f);
  AddRung(board, 0, 320.0f, 320.0f);
}

class StoredBoardTest : public BoardSceneTest {};

TEST_F(StoredBoardTest, ADescentThatCannotEndEndsAsLost) {
  InitAll();
  Columns board = MakeBoard();
  for (int c = 0; c < kColumnCount; ++c) board[c].Set(c, 0, 0, kWidth, kHeight);
  AddEndlessRungs(board);
  std::vector<int32_t> lines = Descend(board, 1500.0f);
  EXPECT_EQ(board[0].head.state, HeadState::WRONG);
  // The heads whose routes end still arrive as the rules say.
  EXPECT_EQ(lines[2], 2);
  EXPECT_EQ(lines[3], 3);

  // In play: the level is lost, and the screen waits for the answer as after any defeat.
  NewGame();
  AddEndlessRungs(Board());
  Peer::PressPlay(gameplay);
  RunHeads();
  EXPECT_EQ(gameplay.gameState, GameState::LOSE);
}

// A damaged or edited store with rungs a head could go round: those that cross or meet one
// above them between the same two columns are left out when the game is resumed, and one log
// line says how many. Everything else stays, even where the placement rule would refuse it now.
TEST_F(StoredBoardTest, StoredRungsThatCrossAreLeftOutWithOneLogLine) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"savedLevel", 2}, {"levelConfig", 1}, {"levelRecord", 2}, {"ScreenHeight", kHeight},
      {"0Head", 0},      {"0Body", 0},       {"1Head", 1},       {"1Body", 1},
      {"2Head", 0},      {"2Body", 0},       {"3Head", 1},       {"3Body", 1},
      {"0Count", 4},     {"1Count", 2},      {"2Count", 1}};
  for (const auto& [key, value] : ints) memoryStore.SetInt(key, value);
  const std::vector<std::pair<std::string, float>> heights = {
      // Pair 0: the endless ones (the last ends on column 1 where another ends), and one that
      // crosses the first.
      {"0IniY0", 120.0f},
      {"0EndY0", 320.0f},
      {"0IniY1", 200.0f},
      {"0EndY1", 380.0f},
      {"0IniY2", 320.0f},
      {"0EndY2", 320.0f},
      {"0IniY3", 140.0f},
      {"0EndY3", 300.0f},
      // Pair 1: one above its columns, one closer to it than the gap: both stay.
      {"1IniY0", 60.0f},
      {"1EndY0", 60.0f},
      {"1IniY1", 62.0f},
      {"1EndY1", 63.0f},
      // Pair 2: one that is fine.
      {"2IniY0", 400.0f},
      {"2EndY0", 410.0f}};
  for (const auto& [key, value] : heights) memoryStore.SetFloat(key, value);
  InitAll();
  const std::size_t mark = Mark();
  gameplay.Show(true, 1);

  auto rungsOf = [&](int c) {
    std::vector<std::pair<float, float>> rungs;
    for (const GameplayClass::LineDrawn& end : Board()[c].lineDrawn) {
      if (end.left) rungs.emplace_back(end.lineIni.y, end.lineEnd.y);
    }
    return rungs;
  };
  using Rungs = std::vector<std::pair<float, float>>;
  EXPECT_EQ(rungsOf(0), (Rungs{{120.0f, 320.0f}, {200.0f, 380.0f}}));
  EXPECT_EQ(rungsOf(1), (Rungs{{60.0f, 60.0f}, {62.0f, 63.0f}}));
  EXPECT_EQ(rungsOf(2), (Rungs{{400.0f, 410.0f}}));
  std::vector<std::string> logs;
  for (const std::string& line : TraceSince(mark)) {
    if (line.rfind("log ", 0) == 0) logs.push_back(line);
  }
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0],
            "log left out 2 of the 7 stored rungs: they cross or meet another between the same "
            "columns, or a height is not a number");
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
}

}  // namespace
}  // namespace test_support
