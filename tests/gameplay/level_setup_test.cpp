#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

using Peer = GameplayTestPeer;
using Indices = std::vector<int32_t>;

Indices Sorted(Indices list) {
  std::sort(list.begin(), list.end());
  return list;
}

// How often each character stands on the board, largest first: {3, 1} for
// levels 1 to 5.
std::vector<int> Pattern(const Indices& characters) {
  std::vector<int> counts;
  for (int32_t c : std::set<int32_t>(characters.begin(), characters.end())) {
    counts.push_back(static_cast<int>(std::count(characters.begin(), characters.end(), c)));
  }
  std::sort(counts.rbegin(), counts.rend());
  return counts;
}

bool SolvedBy(const Indices& heads, const Indices& bodies, const Indices& routes) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (heads[i] != bodies[static_cast<std::size_t>(routes[i])]) return false;
  }
  return true;
}

class LevelSetupTest : public BoardSceneTest {
 protected:
  LevelSetupTest() { InitAll(); }

  Indices& Heads() { return Peer::ConfigHead(gameplay); }
  Indices& Bodies() { return Peer::ConfigBody(gameplay); }
  std::size_t RungCount() {
    std::size_t n = 0;
    for (const auto& column : Board()) n += column.lineDrawn.size();
    return n;
  }
  void Load(int level, bool resume = false) { Peer::LoadLevel(gameplay, level, resume); }
  std::vector<Draw>& Draws() { return device->Draws(); }
  // The ranges of the draws recorded so far.
  std::vector<int> Ranges() {
    std::vector<int> ranges;
    for (const Draw& d : Draws()) ranges.push_back(d.max - d.min);
    return ranges;
  }
};

TEST_F(LevelSetupTest, ShuffleNeverDealsAnArrangementTheRungsAlreadySolve) {
  const std::vector<Indices> routings = {{0, 1, 2, 3}, {2, 3, 0, 1}, {1, 0, 3, 2}, {3, 0, 1, 2}};
  for (int level : {3, 8, 13, 18}) {
    for (const Indices& routes : routings) {
      for (std::uint32_t seed = 0; seed < 60; ++seed) {
        Reseed(seed);
        Level() = level;
        Peer::LoadLevelConfig(gameplay);
        const Indices drawn = Sorted(Heads());
        Peer::LastHeadTarget(gameplay) = routes;
        Peer::Shuffle(gameplay);
        ASSERT_FALSE(SolvedBy(Heads(), Bodies(), routes)) << "level " << level << " seed " << seed;
        ASSERT_EQ(Sorted(Heads()), drawn);
        ASSERT_EQ(Sorted(Bodies()), drawn);
      }
    }
  }
}

TEST_F(LevelSetupTest, ShuffleDrawsHeadAndBodyAlternatelyAndRejectsOnlySolvedDeals) {
  // Level 3 on a board without rungs: characters a a a b. A deal is rejected
  // exactly when b's head stands over b's body.
  Level() = 3;
  Peer::LoadLevelConfig(gameplay);
  const int32_t a = Heads()[0];
  const int32_t b = Heads()[3];
  ASSERT_NE(a, b);
  Draws().clear();
  // First deal: b over b, rejected. Second: b over a, accepted.
  device->Queue({3, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  Peer::Shuffle(gameplay);
  EXPECT_EQ(Ranges(), (std::vector<int>{4, 4, 3, 3, 2, 2, 1, 1, 4, 4, 3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(Heads(), (Indices{b, a, a, a}));
  EXPECT_EQ(Bodies(), (Indices{a, a, a, b}));
}

TEST_F(LevelSetupTest, AGeneratorThatRepeatsOneSolvedDealCannotHangTheShuffle) {
  Level() = 3;
  Peer::LoadLevelConfig(gameplay);
  // Index 0 every time deals a a a b over a a a b: solved, forever.
  device->Queue(std::vector<int>(20000, 0));
  Peer::Shuffle(gameplay);
  EXPECT_FALSE(SolvedBy(Heads(), Bodies(), {0, 1, 2, 3}));
  EXPECT_EQ(Pattern(Heads()), (std::vector<int>{3, 1}));
  EXPECT_EQ(Sorted(Heads()), Sorted(Bodies()));
}

TEST_F(LevelSetupTest, BlocksOfFiveClearTheBoardAndDrawNewCharactersOnlyAtTheirStart) {
  NewGame();
  AddRung(Board(), 0, 200.0f);
  Load(5);
  // Level 5 keeps the rung and the two characters of level 1, three on one.
  EXPECT_EQ(RungCount(), 2u);
  const Indices level5 = Sorted(BoardHeads());
  EXPECT_EQ(Pattern(level5), (std::vector<int>{3, 1}));

  Draws().clear();
  Load(6);
  EXPECT_EQ(RungCount(), 0u);
  EXPECT_EQ(Pattern(BoardHeads()), (std::vector<int>{2, 2}));
  EXPECT_EQ(Sorted(BoardHeads()), Sorted(BoardBodies()));
  // Two characters drawn from the four of the package, then the deal.
  const std::vector<int> ranges = Ranges();
  ASSERT_GE(ranges.size(), 10u);
  EXPECT_EQ((std::vector<int>{ranges[0], ranges[1], ranges[2]}), (std::vector<int>{4, 3, 4}));
  const Indices level6 = Sorted(BoardHeads());

  AddRung(Board(), 1, 250.0f);
  Draws().clear();
  Load(7);
  EXPECT_EQ(RungCount(), 2u);
  EXPECT_EQ(Sorted(BoardHeads()), level6);
  // Only the deal: eight draws per attempt, the first from four heads.
  EXPECT_EQ(Draws().size() % 8, 0u);
  EXPECT_EQ(Ranges().front(), 4);
}

TEST_F(LevelSetupTest, Level51StartsClearedAndLevel56KeepsTheRungsButDrawsAnew) {
  NewGame();
  AddRung(Board(), 0, 200.0f);
  Load(51);
  EXPECT_EQ(RungCount(), 0u);
  EXPECT_EQ(Pattern(BoardHeads()), (std::vector<int>{1, 1, 1, 1}));

  AddRung(Board(), 2, 300.0f);
  Draws().clear();
  Load(56);
  EXPECT_EQ(RungCount(), 2u);
  EXPECT_EQ(Pattern(BoardHeads()), (std::vector<int>{1, 1, 1, 1}));
  // New characters: four draws from a shrinking pool before the deal.
  EXPECT_EQ((std::vector<int>{Ranges()[0], Ranges()[1], Ranges()[2], Ranges()[3]}),
            (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(LevelSetupTest, Level56DealsAgainstTheRoutesOfTheRungsItKeeps) {
  NewGame();
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    Reseed(seed);
    for (auto& column : Board()) column.Clear();
    AddRung(Board(), 0, 200.0f);
    // As the last victory left them: the heads of columns 0 and 1 swapped
    // places.
    Peer::LastHeadTarget(gameplay) = Routes(Board());
    Load(56);
    ASSERT_FALSE(SolvedBy(BoardHeads(), BoardBodies(), Routes(Board()))) << "seed " << seed;
  }
}

TEST_F(LevelSetupTest, TheBackgroundChangesWithEveryBlockOfFiveInTurn) {
  NewGame();
  struct Case {
    int level;
    int32_t index;
  };
  for (const Case& c : std::vector<Case>{{1, 0}, {5, 0}, {6, 1}, {11, 2}, {15, 2}, {16, 0}}) {
    Load(c.level);
    EXPECT_EQ(Peer::BackgroundIndex(gameplay), c.index) << "level " << c.level;
  }
  // No pictures at all, or a level below 1 from a damaged store: picture 0,
  // level 1.
  gameplay.backgroundImage.clear();
  Load(12);
  EXPECT_EQ(Peer::BackgroundIndex(gameplay), 0);
  Load(-4, true);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(Peer::BackgroundIndex(gameplay), 0);
}

TEST_F(LevelSetupTest, WithAllAcquiredCharactersOnlyTheFirstPackagePlays) {
  NewGame();
  ASSERT_EQ(Globals::selectedPackage, -1);
  for (int level = 1; level <= 25; ++level) {
    Load(level);
    for (int32_t c : BoardHeads()) EXPECT_LT(c, 4) << "level " << level;
  }
}

TEST_F(LevelSetupTest, ThePoolIsToppedUpWhenItHoldsTooFewCharacters) {
  struct Case {
    const char* name;
    int32_t selectedPackage;
    Indices packageCharacters;  // of package 1
    std::vector<int> acquired;  // characters with the ACQUIRED state
    int characterCount;
    int level;
    std::vector<int> pattern;
  };
  const std::vector<Case> cases = {
      {"one character twice", 1, {4, 4, 5, 6}, {0, 1, 2, 3}, 20, 16, {1, 1, 1, 1}},
      {"one character", 1, {7}, {0, 1, 2, 3}, 20, 1, {3, 1}},
      {"indices outside the list", 1, {-1, 99, 4}, {0, 1, 2, 3}, 20, 11, {2, 1, 1}},
      {"no such package", 9, {}, {0, 1, 2, 3}, 20, 16, {1, 1, 1, 1}},
      {"one acquired character", -1, {}, {5}, 20, 16, {1, 1, 1, 1}},
      {"nothing acquired", -1, {}, {}, 20, 6, {2, 2}},
      {"three characters in the game", -1, {}, {0, 1, 2}, 3, 16, {2, 1, 1}},
      {"one character in the game", -1, {}, {0}, 1, 1, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameplay.character.assign(static_cast<std::size_t>(c.characterCount), {});
    for (int i : c.acquired) gameplay.character[i].state = PackageState::ACQUIRED;
    packageMenu.package[1].character = c.packageCharacters;
    Globals::selectedPackage = c.selectedPackage;
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
      Reseed(seed);
      Load(c.level);
      for (int32_t h : BoardHeads()) ASSERT_TRUE(h >= 0 && h < c.characterCount);
      ASSERT_EQ(Pattern(BoardHeads()), c.pattern);
      ASSERT_EQ(Sorted(BoardHeads()), Sorted(BoardBodies()));
      if (c.pattern.size() > 1) {
        ASSERT_FALSE(SolvedBy(BoardHeads(), BoardBodies(), {0, 1, 2, 3}));
      }
    }
  }
}

TEST_F(LevelSetupTest, APoolLargeEnoughIsDrawnFromAsListed) {
  // The package's own order: index k of each draw names the k-th remaining
  // listed entry.
  packageMenu.package[1].character = {9, 6, 8, 7};
  Globals::selectedPackage = 1;
  Level() = 16;
  device->Queue({2, 0, 1, 0});
  Peer::LoadLevelConfig(gameplay);
  EXPECT_EQ(Heads(), (Indices{8, 9, 7, 6}));
  EXPECT_EQ(Bodies(), Heads());
  EXPECT_EQ(Ranges(), (std::vector<int>{4, 3, 2, 1}));
}

// The saved game of a level 8 that holds one rung between columns 0 and 1.
class ResumeTest : public BoardSceneTest {
 protected:
  void StoreGame(int level, bool arrangement, Indices heads, Indices bodies) {
    memoryStore.SetInt("savedLevel", level);
    memoryStore.SetInt("levelConfig", arrangement ? 1 : 0);
    memoryStore.SetInt("ScreenHeight", kHeight);
    memoryStore.SetInt("0Count", 1);
    memoryStore.SetFloat("0IniY0", 250.0f);
    memoryStore.SetFloat("0EndY0", 250.0f);
    const Indices targets = {1, 0, 2, 3};
    for (int j = 0; j < kColumnCount; ++j) {
      memoryStore.SetInt(std::to_string(j) + "Target", targets[j]);
      memoryStore.SetInt(std::to_string(j) + "Head", heads[j]);
      memoryStore.SetInt(std::to_string(j) + "Body", bodies[j]);
    }
    InitAll();
    device->Draws().clear();
  }
  void Resume() {
    mainMenu.Hide();
    gameplay.Show(true, -1);
  }
};

TEST_F(ResumeTest, AStoredArrangementComesBackWithItsRungsAndNoDraw) {
  StoreGame(8, true, {5, 4, 4, 5}, {4, 5, 5, 4});
  Resume();
  EXPECT_EQ(Level(), 8);
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  EXPECT_EQ(BoardHeads(), (Indices{5, 4, 4, 5}));
  EXPECT_EQ(BoardBodies(), (Indices{4, 5, 5, 4}));
  EXPECT_TRUE(device->Draws().empty());
  ASSERT_EQ(Board()[0].lineDrawn.size(), 1u);
  EXPECT_EQ(Board()[0].lineDrawn[0].lineIni, (Vec2{160.0f, 250.0f}));
  EXPECT_EQ(Routes(Board()), (Indices{1, 0, 2, 3}));
}

TEST_F(ResumeTest, WithoutAnArrangementLevel8DealsTheStoredCharactersAnew) {
  StoreGame(8, false, {4, 4, 5, 5}, {4, 4, 5, 5});
  Resume();
  EXPECT_EQ(Sorted(BoardHeads()), (Indices{4, 4, 5, 5}));
  EXPECT_EQ(Sorted(BoardBodies()), (Indices{4, 4, 5, 5}));
  // Only the deal, no character drawn: eight draws per attempt, four heads
  // first.
  ASSERT_FALSE(device->Draws().empty());
  EXPECT_EQ(device->Draws().size() % 8, 0u);
  EXPECT_EQ(device->Draws()[0].max, 4);
  EXPECT_EQ(Globals::levelConfig, true);
  EXPECT_EQ(StoredInt("0Head"), BoardHeads()[0]);
}

TEST_F(ResumeTest, WithoutAnArrangementTheDealAvoidsWhatTheStoredRungsSolve) {
  StoreGame(8, false, {4, 4, 5, 5}, {4, 4, 5, 5});
  for (std::uint32_t seed = 0; seed < 100; ++seed) {
    Reseed(seed);
    Globals::levelConfig = false;
    gameplay.Hide();
    Resume();
    // The stored rung swaps columns 0 and 1: the deal is judged by that route.
    ASSERT_EQ(Routes(Board()), (Indices{1, 0, 2, 3}));
    ASSERT_FALSE(SolvedBy(BoardHeads(), BoardBodies(), Routes(Board()))) << "seed " << seed;
  }
}

TEST_F(ResumeTest, WithoutAnArrangementLevel6DrawsNewCharacters) {
  StoreGame(6, false, {4, 4, 5, 5}, {4, 4, 5, 5});
  Resume();
  ASSERT_GE(device->Draws().size(), 2u);
  // Two characters out of package 1's four, then the deal.
  EXPECT_EQ(device->Draws()[0].max, 4);
  EXPECT_EQ(device->Draws()[1].max, 3);
  EXPECT_EQ(Pattern(BoardHeads()), (std::vector<int>{2, 2}));
}

TEST_F(ResumeTest, ResumingLevel21PutsItsFixedRungsBackAndItsRoutes) {
  StoreGame(21, true, {4, 5, 6, 7}, {5, 4, 7, 6});
  memoryStore.SetInt("0Count", 0);
  Resume();
  EXPECT_EQ(Peer::LastHeadTarget(gameplay), (Indices{1, 0, 3, 2}));
  EXPECT_EQ(Routes(Board()), (Indices{1, 0, 3, 2}));
  EXPECT_EQ(BoardHeads(), (Indices{4, 5, 6, 7}));
}

}  // namespace
}  // namespace test_support
