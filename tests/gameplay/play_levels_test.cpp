/*
 * Plays whole games through the scene fixture and compares the live board and globals with the
 * memory store. One test wins levels 1 to 21 in a row, so every expected value follows from the
 * level number alone. The other two look at the store at moments when the program could end: with
 * a victory message open, and while the heads run. They pin down that a victory saves the next
 * level before its message is closed, and that PLAY withdraws the saved game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

using Peer = GameplayTestPeer;

class PlayLevelsTest : public BoardSceneTest {
 protected:
  PlayLevelsTest() { InitAll(); }

  // Heights of the rungs between column c and c + 1, top to bottom, from the
  // left column.
  std::vector<float> RungHeights(int c) {
    std::vector<float> heights;
    for (const auto& end : Board()[c].lineDrawn) {
      // A rung has an end in the lists of both columns it joins, so only the ends marked left
      // count here; otherwise the rungs of pair c - 1 would show up too.
      if (end.left) heights.push_back(end.lineIni.y);
    }
    return heights;
  }
  std::vector<float> StoredHeights(int c) {
    std::vector<float> heights;
    const int count = StoredInt(std::to_string(c) + "Count");
    for (int k = 0; k < count; ++k) {
      heights.push_back(
          memoryStore.GetFloat(std::to_string(c) + "IniY" + std::to_string(k), -1.0f));
    }
    return heights;
  }
  // Counts ends, not rungs: each rung adds two, so the two fixed rungs of level 21 give 4.
  std::size_t RungEnds() {
    std::size_t n = 0;
    for (const auto& column : Board()) n += column.lineDrawn.size();
    return n;
  }
};

TEST_F(PlayLevelsTest, WinningLevels1To21CountsCoinsRecordUnlockAndTheSavedGame) {
  NewGame();
  for (int level = 1; level <= 21; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(Level(), level);
    ASSERT_EQ(gameplay.gameState, GameState::STOPPED);
    // The first level of a block starts cleared; level 21 with its two fixed
    // rungs.
    if (level % 5 == 1) {
      EXPECT_EQ(RungEnds(), level == 21 ? 4u : 0u);
    }
    EXPECT_EQ(StoredInt("levelConfig"), 1);

    WinLevel();
    ASSERT_EQ(gameplay.gameState, GameState::VICTORY);
    EXPECT_EQ(Globals::credits, 100 + 10 * level);
    EXPECT_EQ(StoredInt("credits"), 100 + 10 * level);
    EXPECT_EQ(StoredInt("levelRecord"), level + 1);
    EXPECT_EQ(StoredInt("savedLevel"), level + 1);
    // The next level is saved but not yet dealt, so no arrangement is on record; loading that
    // level sets the flag to 1 again, as checked at the top of the loop.
    EXPECT_EQ(StoredInt("levelConfig"), 0);
    // Each head's final column; a level that starts a block keeps the counts of
    // PLAY, 0.
    for (int j = 0; j < kColumnCount; ++j) {
      EXPECT_EQ(StoredInt(std::to_string(j) + "Target"), Board()[j].head.line);
    }
    // After level 5, 6 % 5 is 1 and no heights may be stored; after level 4, 5 % 5 is 0 and the
    // rungs on the board must be.
    const bool nextClears = (level + 1) % 5 == 1;
    for (int c = 0; c + 1 < kColumnCount; ++c) {
      EXPECT_EQ(StoredHeights(c), nextClears ? std::vector<float>{} : RungHeights(c))
          << "pair " << c;
    }
    const PackageState unlocked = level >= 20 ? PackageState::UNLOCKED : PackageState::LOCKED;
    EXPECT_EQ(packageMenu.package[2].GetState(), unlocked);
    EXPECT_EQ(StoredInt("package2"), level >= 20 ? 1 : -99);

    CloseVictoryMessage();
  }
  EXPECT_EQ(Level(), 22);
  EXPECT_EQ(StoredInt("credits"), 310);
}

TEST_F(PlayLevelsTest, EndingTheProgramWhileTheVictoryMessageIsOpenResumesTheNextLevel) {
  NewGame();
  WinLevel();
  CloseVictoryMessage();
  WinLevel();
  // Taken before the reload, since Show rebuilds the board that these are compared with.
  const std::vector<float> won = RungHeights(0);
  const std::vector<int32_t> heads = BoardHeads();

  // The next start reads the store again; nothing of the screen survives.
  Globals::Load(packageMenu.package, gameplay.character);
  gameplay.Hide();
  GUIClass::active = true;
  ASSERT_EQ(Globals::savedLevel, 3);
  ASSERT_FALSE(Globals::levelConfig);
  gameplay.Show(true, -1);

  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(RungHeights(0), won);
  EXPECT_EQ(StoredInt("credits"), 120);
  // Level 3 deals the characters of level 2 anew.
  std::vector<int32_t> resumed = BoardHeads();
  // The deal is random, so only the sorted characters can be compared, not their columns.
  std::vector<int32_t> before = heads;
  std::sort(resumed.begin(), resumed.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(resumed, before);
}

TEST_F(PlayLevelsTest, EndingTheProgramWhileTheHeadsRunLeavesNothingToResume) {
  NewGame();
  WinLevel();
  CloseVictoryMessage();
  ASSERT_EQ(StoredInt("savedLevel"), 2);
  Peer::PressPlay(gameplay);
  Ticks();
  // Level 1 without rungs or arrangement replaces the level 2 saved by the victory.
  EXPECT_EQ(StoredInt("savedLevel"), 1);
  EXPECT_EQ(StoredInt("levelConfig"), 0);
  EXPECT_EQ(StoredInt("0Count"), 0);
}

}  // namespace
}  // namespace test_support
