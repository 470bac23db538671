/*
 * Checks how Globals saves a board to the key-value store and loads it again. The tests work from
 * both ends: they save a board and read the keys, or write keys by hand and load them. On the
 * board a rung is held twice, in its left column with `left` true and mirrored in the right one;
 * the store holds only the left copy's two heights, under the left column's number, and loading
 * rebuilds both. The fixture's `store` is the one Globals uses, so it must be prepared before a
 * call and inspected after it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "state/stored_values.h"
#include "state_fixture.h"

namespace {

using Board = std::vector<GameplayClass::LineDrawnHeader>;
using platform::SystemLanguage;

// Column i's strip starts at 100 + 200 i and is 21 wide, so its centre x is 110 + 200 i.
Board MakeBoard() {
  // Four columns make three pairs, so rungs are stored under 0 to 2. Each head starts on its own
  // column, which is also the target that loading falls back to.
  Board board(4);
  for (int i = 0; i < 4; ++i) {
    board[i].line.realLeft = 100 + 200 * i;
    board[i].line.realWidth = 21;
    board[i].head.line = i;
  }
  return board;
}

// Must agree with MakeBoard: 100 plus the integer half of 21 gives 110. The tests compare these
// positions exactly.
float CentreX(int column) {
  return static_cast<float>(110 + 200 * column);
}

// Orders a column by the height of its own ends. Two rungs that cross therefore stand in opposite
// orders in their two columns.
void SortColumn(GameplayClass::LineDrawnHeader& column) {
  std::sort(column.lineDrawn.begin(), column.lineDrawn.end(),
            [](const auto& p, const auto& q) { return p.lineIni.y < q.lineIni.y; });
}

// A rung between c and c + 1 as the board keeps it: once in each column, both sorted.
void AddRung(Board& board, int c, float yLeft, float yRight) {
  // `c` may be at most 2, since the mirrored end goes into column c + 1.
  board[c].lineDrawn.emplace_back(Vec2{CentreX(c), yLeft}, Vec2{CentreX(c + 1), yRight}, true);
  board[c + 1].lineDrawn.emplace_back(Vec2{CentreX(c + 1), yRight}, Vec2{CentreX(c), yLeft}, false);
  SortColumn(board[c]);
  SortColumn(board[c + 1]);
}

void ExpectEnd(const GameplayClass::LineDrawn& end, Vec2 ini, Vec2 other, bool left) {
  EXPECT_EQ(end.lineIni, ini);
  EXPECT_EQ(end.lineEnd, other);
  EXPECT_EQ(end.left, left);
}

class SavedBoard : public StateTest {
 protected:
  // The base fixture is set up first, then the device and the record that the tests start from.
  // The height of 1280 is what saving stores as ScreenHeight.
  void SetUp() override {
    StateTest::SetUp();
    UseDevice(SystemLanguage::English, 1280);
    Globals::levelRecord = 9;
  }
};

TEST_F(SavedBoard, WhatEachLevelWrites) {
  struct Case {
    int level;
    bool writesRungs;
  };
  // Levels 6 and 51 leave the stored rungs alone, while 7 and 56 write theirs. Level 56 also
  // follows a multiple of five, yet it writes, so the limit lies between 51 and 56. Level 1 resets
  // the counts.
  for (Case c : {Case{1, false}, Case{6, false}, Case{51, false}, Case{7, true}, Case{56, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // A new store for each case also starts the flush count again, which the last check of the
    // loop relies on.
    store = platform::MemoryStore();
    // What an earlier save left behind.
    Stored({{"0Count", 4}, {"1Count", 4}, {"2Count", 4}, {"levelConfig", 1}});
    store.SetFloat("0IniY0", 55.0f);
    Globals::levelConfig = true;
    Globals::levelRecord = 9;
    Board board = MakeBoard();
    AddRung(board, 0, 300.0f, 310.0f);
    // Swapping the first two heads makes the expected targets 1, 0, 2, 3, so a save that wrote the
    // column numbers instead would fail.
    board[0].head.line = 1;
    board[1].head.line = 0;

    Globals::SaveLevel(c.level, board);

    // Level 1 empties the board by zeroing the counts: the old height of 55 stays behind under its
    // key. The arrangement flag is cleared both in the store and in Globals.
    if (c.level == 1) {
      for (const char* key : {"0Count", "1Count", "2Count"}) EXPECT_EQ(store.GetInt(key, -1), 0);
      EXPECT_EQ(store.GetFloat("0IniY0", 0.0f), 55.0f);
      EXPECT_EQ(store.GetInt("levelConfig", -1), 0);
      EXPECT_FALSE(Globals::levelConfig);
    } else if (c.writesRungs) {
      EXPECT_EQ(store.GetInt("0Count", -1), 1);
      EXPECT_EQ(store.GetFloat("0IniY0", 0.0f), 300.0f);
      EXPECT_EQ(store.GetFloat("0EndY0", 0.0f), 310.0f);
      // Column 1 holds only the mirror of the rung, so its count drops from the earlier 4 to 0.
      EXPECT_EQ(store.GetInt("1Count", -1), 0);
    } else {
      // The values of the earlier save survive, and the new rung's end height is not added.
      EXPECT_EQ(store.GetInt("0Count", -1), 4);
      EXPECT_EQ(store.GetFloat("0IniY0", 0.0f), 55.0f);
      EXPECT_FALSE(store.HasKey("0EndY0"));
    }
    if (c.level != 1) {
      EXPECT_EQ(store.GetInt("levelConfig", -1), 1);
    }
    const int targets[] = {1, 0, 2, 3};
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(store.GetInt(std::to_string(j) + "Target", -1), targets[j]);
    }
    EXPECT_EQ(store.GetInt("ScreenHeight", -1), 1280);
    EXPECT_EQ(store.GetInt("savedLevel", -1), c.level);
    EXPECT_EQ(Globals::savedLevel, c.level);
    int record = std::max(9, c.level);
    EXPECT_EQ(Globals::levelRecord, record);
    // The key is written only when the record rises: level 56 stores 56, while level 7 leaves the
    // key absent and the default of -1 comes back.
    EXPECT_EQ(store.GetInt("levelRecord", -1), record > 9 ? record : -1) << "the record fell";
    // The whole save ends in a single flush, however many keys it wrote.
    EXPECT_EQ(store.Flushes(), 1);
  }
}

TEST_F(SavedBoard, EveryRungIsWrittenOnceFromItsLeftColumn) {
  Board board = MakeBoard();
  AddRung(board, 1, 500.0f, 520.0f);
  AddRung(board, 1, 200.0f, 180.0f);
  AddRung(board, 2, 350.0f, 360.0f);
  Globals::SaveLevel(7, board);
  EXPECT_EQ(store.GetInt("0Count", -1), 0);
  EXPECT_EQ(store.GetInt("1Count", -1), 2);
  // Rungs are numbered by their place in the sorted column, not in the order of drawing: the one
  // at 200 was added second and is stored as number 0.
  EXPECT_EQ(store.GetFloat("1IniY0", 0.0f), 200.0f);
  EXPECT_EQ(store.GetFloat("1EndY0", 0.0f), 180.0f);
  EXPECT_EQ(store.GetFloat("1IniY1", 0.0f), 500.0f);
  EXPECT_EQ(store.GetFloat("1EndY1", 0.0f), 520.0f);
  EXPECT_EQ(store.GetInt("2Count", -1), 1);
  EXPECT_EQ(store.GetFloat("2IniY0", 0.0f), 350.0f);
  // The last column has no neighbour on its right, so it gets no count.
  EXPECT_FALSE(store.HasKey("3Count"));
}

TEST_F(SavedBoard, ASlantedRungComesBackWithItsMirrorRescaledToTheNewHeight) {
  Stored({{"ScreenHeight", 1280}, {"1Count", 1}});
  store.SetFloat("1IniY0", 400.0f);
  store.SetFloat("1EndY0", 100.0f);
  for (int height : {1280, 1920}) {
    SCOPED_TRACE(height);
    UseDevice(SystemLanguage::English, height);
    Board board = MakeBoard();
    // Starts with the wrong size and wrong values, to show that loading replaces the list. No
    // target is stored, so each column gets its own number.
    std::vector<int32_t> targets = {9, 9};
    Globals::LoadLevel(board, targets);
    // Heights are scaled from the saved screen to the present one: at 1920 the factor is 1.5, so
    // 400 becomes 600 and 100 becomes 150. The x positions are not stored and come from the strips
    // of the board being loaded.
    float scale = static_cast<float>(height) / 1280.0f;
    ASSERT_EQ(board[1].lineDrawn.size(), 1u);
    ASSERT_EQ(board[2].lineDrawn.size(), 1u);
    ExpectEnd(board[1].lineDrawn[0], {CentreX(1), 400.0f * scale}, {CentreX(2), 100.0f * scale},
              true);
    ExpectEnd(board[2].lineDrawn[0], {CentreX(2), 100.0f * scale}, {CentreX(1), 400.0f * scale},
              false);
    EXPECT_TRUE(board[0].lineDrawn.empty());
    EXPECT_TRUE(board[3].lineDrawn.empty());
    EXPECT_EQ(targets, (std::vector<int32_t>{0, 1, 2, 3}));
  }
}

TEST_F(SavedBoard, NoSavedGameLeavesTheBoardAsItIs) {
  Board board = MakeBoard();
  AddRung(board, 0, 100.0f, 100.0f);
  std::vector<int32_t> targets;
  Globals::LoadLevel(board, targets);
  EXPECT_EQ(board[0].lineDrawn.size(), 1u);
  EXPECT_EQ(board[1].lineDrawn.size(), 1u);
  // The targets are filled in even without a saved game, and loading writes nothing to the store.
  EXPECT_EQ(targets, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(store.All().empty());
}

// Saved, then loaded onto the cleared board at the same height: the same board, every list
// in order, whatever the order of drawing.
TEST_F(SavedBoard, SaveThenLoadRebuildsTheSameBoard) {
  // The rungs are added out of order on purpose, with several in columns 0 and 1, so that a mix-up
  // in numbering or sorting would show.
  Board board = MakeBoard();
  AddRung(board, 0, 600.0f, 610.0f);
  AddRung(board, 1, 150.0f, 170.0f);
  AddRung(board, 0, 250.0f, 240.0f);
  AddRung(board, 2, 400.0f, 420.0f);
  AddRung(board, 1, 700.0f, 690.0f);
  board[0].head.line = 2;
  board[2].head.line = 0;
  Globals::SaveLevel(8, board);

  Board loaded = MakeBoard();
  std::vector<int32_t> targets;
  Globals::LoadLevel(loaded, targets);
  for (auto& column : loaded) SortColumn(column);  // as the caller does afterwards
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("column " + std::to_string(i));
    ASSERT_EQ(loaded[i].lineDrawn.size(), board[i].lineDrawn.size());
    for (size_t k = 0; k < board[i].lineDrawn.size(); ++k) {
      ExpectEnd(loaded[i].lineDrawn[k], board[i].lineDrawn[k].lineIni,
                board[i].lineDrawn[k].lineEnd, board[i].lineDrawn[k].left);
    }
  }
  EXPECT_EQ(targets, (std::vector<int32_t>{2, 1, 0, 3}));
}

TEST_F(SavedBoard, LoadedRungsJoinWhatIsThereAndTheLeftColumnIsSorted) {
  // Only the left heights are given; the rungs are accepted without their end heights.
  Stored({{"0Count", 2}});
  store.SetFloat("0IniY0", 300.0f);
  store.SetFloat("0IniY1", 100.0f);
  Board board = MakeBoard();
  AddRung(board, 0, 200.0f, 200.0f);
  std::vector<int32_t> targets;
  Globals::LoadLevel(board, targets);
  // Loading adds to the rung at 200 instead of clearing the column, and the result is in order:
  // 100, 200, 300.
  ASSERT_EQ(board[0].lineDrawn.size(), 3u);
  EXPECT_EQ(board[0].lineDrawn[0].lineIni.y, 100.0f);
  EXPECT_EQ(board[0].lineDrawn[1].lineIni.y, 200.0f);
  EXPECT_EQ(board[0].lineDrawn[2].lineIni.y, 300.0f);
  EXPECT_EQ(board[1].lineDrawn.size(), 3u);
}

// A hand-edited store may list crossing rungs; the last column gets ends from one pair only,
// and must still come out top to bottom.
TEST_F(SavedBoard, TheLastColumnIsSortedToo) {
  // The left ends, 100 and 200, are in order, but the right ends are 300 and 150, so column 3 has
  // to be sorted on its own.
  Stored({{"2Count", 2}});
  store.SetFloat("2IniY0", 100.0f);
  store.SetFloat("2EndY0", 300.0f);
  store.SetFloat("2IniY1", 200.0f);
  store.SetFloat("2EndY1", 150.0f);
  Board board = MakeBoard();
  std::vector<int32_t> targets;
  Globals::LoadLevel(board, targets);
  ASSERT_EQ(board[3].lineDrawn.size(), 2u);
  EXPECT_EQ(board[3].lineDrawn[0].lineIni.y, 150.0f);
  EXPECT_EQ(board[3].lineDrawn[1].lineIni.y, 300.0f);
}

TEST_F(SavedBoard, TheArrangementRoundTrips) {
  Board board = MakeBoard();
  // Character 3 appears twice in each list, so duplicates must survive the round trip.
  const int heads[] = {3, 3, 7, 2};
  const int bodies[] = {7, 2, 3, 3};
  for (int j = 0; j < 4; ++j) {
    board[j].head.character = heads[j];
    board[j].body.character = bodies[j];
  }
  Globals::SaveLevelConfig(board);
  EXPECT_TRUE(Globals::levelConfig);
  EXPECT_EQ(store.GetInt("levelConfig", -1), 1);
  EXPECT_EQ(store.Flushes(), 1);
  // Five entries for four columns: loading has to shrink the list as well as overwrite it.
  std::vector<int32_t> configHead = {1, 1, 1, 1, 1};
  std::vector<int32_t> configBody;
  Globals::LoadLevelConfig(configHead, configBody);
  EXPECT_EQ(configHead, (std::vector<int32_t>{3, 3, 7, 2}));
  EXPECT_EQ(configBody, (std::vector<int32_t>{7, 2, 3, 3}));

  // With an empty store every column reads as character 0, and the values loaded before are
  // replaced.
  store = platform::MemoryStore();
  Globals::LoadLevelConfig(configHead, configBody);
  EXPECT_EQ(configHead, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(configBody, (std::vector<int32_t>{0, 0, 0, 0}));
}

// A damaged store must neither crash the board nor put rungs on it that no one drew.
TEST_F(SavedBoard, StoredValuesOutOfRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> ints;
    std::vector<std::pair<std::string, float>> floats;
    size_t rungs;     // on pair 0
    float firstY;     // of the first rung on column 0, when there is one
    int firstTarget;  // of column 0
  };
  // A bad count drops the pair's rungs altogether, even though number 0 has good heights. A bad
  // height drops only its own rung: after a NaN or an infinity at number 0, the rung at 30 is
  // still loaded. Off the saved screen means beyond either edge, here 900 on a screen of 720 and
  // -1. With a stored screen height of 0 the rung stays at 40, unscaled.
  const Case cases[] = {
      {"a negative count", {{"0Count", -3}}, {{"0IniY0", 10.0f}, {"0EndY0", 10.0f}}, 0, 0, 0},
      {"an absurd count",
       {{"0Count", 2000000000}},
       {{"0IniY0", 10.0f}, {"0EndY0", 10.0f}},
       0,
       0,
       0},
      {"a NaN height",
       {{"0Count", 2}},
       {{"0IniY0", nan}, {"0EndY0", 10.0f}, {"0IniY1", 30.0f}, {"0EndY1", 30.0f}},
       1,
       30.0f,
       0},
      {"an infinite height",
       {{"0Count", 2}},
       {{"0IniY0", 10.0f}, {"0EndY0", -inf}, {"0IniY1", 30.0f}, {"0EndY1", 30.0f}},
       1,
       30.0f,
       0},
      {"a height off the saved screen",
       {{"0Count", 2}, {"ScreenHeight", 720}},
       {{"0IniY0", 900.0f}, {"0EndY0", 10.0f}, {"0IniY1", 30.0f}, {"0EndY1", -1.0f}},
       0,
       0,
       0},
      {"a zero screen height is not divided by",
       {{"0Count", 1}, {"ScreenHeight", 0}},
       {{"0IniY0", 40.0f}, {"0EndY0", 40.0f}},
       1,
       40.0f,
       0},
      {"a target off the board", {{"0Target", 9}, {"1Target", -1}}, {}, 0, 0, 0},
      {"a target on the board", {{"0Target", 3}}, {}, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = platform::MemoryStore();
    Stored(c.ints);
    for (const auto& [key, value] : c.floats) store.SetFloat(key, value);
    Board board = MakeBoard();
    std::vector<int32_t> targets;
    Globals::LoadLevel(board, targets);
    // Stops this test on a wrong count, since the first rung is read next.
    ASSERT_EQ(board[0].lineDrawn.size(), c.rungs);
    EXPECT_EQ(board[1].lineDrawn.size(), c.rungs);
    if (c.rungs > 0) {
      EXPECT_EQ(board[0].lineDrawn[0].lineIni.y, c.firstY);
    }
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], c.firstTarget);
    // Column 1 gets its own number in every case, whether its target is absent or is the stored
    // -1.
    EXPECT_EQ(targets[1], 1);
  }
}

TEST_F(SavedBoard, StoredCharactersOutsideTheListReadAsCharacterZero) {
  Catalogue game;  // ten characters
  // With ten characters the valid numbers are 0 to 9: 9 is kept, while 10, -1 and 40 read as 0,
  // and so do the columns with no stored value.
  Stored({{"0Head", 9}, {"1Head", 10}, {"2Head", -1}, {"0Body", 40}});
  game.Load();
  std::vector<int32_t> configHead;
  std::vector<int32_t> configBody;
  Globals::LoadLevelConfig(configHead, configBody);
  EXPECT_EQ(configHead, (std::vector<int32_t>{9, 0, 0, 0}));
  EXPECT_EQ(configBody, (std::vector<int32_t>{0, 0, 0, 0}));
}

}  // namespace
