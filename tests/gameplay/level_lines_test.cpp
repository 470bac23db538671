#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

using Peer = GameplayTestPeer;

// A game screen on its own with the test board; only the device (for the frame
// time of the descent) is installed.
class LevelLinesTest : public ::testing::Test {
 protected:
  LevelLinesTest() {
    previous_ = platform::Installed();
    platform::DummyDevice::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.deltaTime = 0.05f;
    device_.emplace(config, nullptr);
    platform::Services services = previous_;
    services.device = &*device_;
    platform::Install(services);
    gameplay.lineDrawnHeader = MakeBoard();
  }
  ~LevelLinesTest() override { platform::Install(previous_); }

  void LoadLines(int level) {
    Peer::Level(gameplay) = level;
    Peer::LoadLevelLines(gameplay);
  }
  Columns& Board() { return gameplay.lineDrawnHeader; }
  const std::vector<GameplayClass::LineDrawn>& Ends(int c) { return Board()[c].lineDrawn; }
  float Percent(int c, float p) { return Board()[c].line.GetYPerc(p); }

  Gameplay gameplay;

 private:
  platform::Services previous_;
  std::optional<platform::DummyDevice> device_;
};

TEST_F(LevelLinesTest, EveryHeadFollowsTheLevelsRungsToItsRecordedTarget) {
  struct Case {
    int level;
    std::size_t rungs;
    std::vector<int32_t> targets;
  };
  const std::vector<Case> cases = {
      {21, 2, {1, 0, 3, 2}}, {26, 4, {2, 3, 0, 1}},  {31, 3, {3, 0, 1, 2}}, {36, 5, {3, 1, 2, 0}},
      {41, 4, {2, 3, 0, 1}}, {46, 10, {1, 0, 3, 2}}, {1, 0, {0, 1, 2, 3}},  {50, 0, {0, 1, 2, 3}},
      {0, 0, {0, 1, 2, 3}},  {22, 0, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Board() = MakeBoard();
    LoadLines(c.level);
    EXPECT_EQ(Peer::LastHeadTarget(gameplay), c.targets);
    std::size_t leftEnds = 0;
    for (const auto& column : Board()) {
      for (const auto& end : column.lineDrawn) leftEnds += end.left ? 1 : 0;
    }
    EXPECT_EQ(leftEnds, c.rungs);

    // The real descent, head i on column i.
    for (int i = 0; i < kColumnCount; ++i) Board()[i].Set(i, i, i, kWidth, kHeight);
    EXPECT_EQ(Descend(Board(), 2000.0f), c.targets);
  }
}

TEST_F(LevelLinesTest, RungEndsTakeTheMiddleOrTheDividedPercentageOfTheirOwnColumn) {
  // Middle of a strip from 100, 401 high: 100 + 200; its 50 % lies half a pixel
  // lower.
  LoadLines(21);
  ASSERT_EQ(Ends(0).size(), 1u);
  EXPECT_EQ(Ends(0)[0].lineIni, (Vec2{160.0f, 300.0f}));
  EXPECT_EQ(Ends(0)[0].lineEnd, (Vec2{360.0f, 300.0f}));

  Board() = MakeBoard();
  LoadLines(31);
  ASSERT_EQ(Ends(2).size(), 2u);
  EXPECT_EQ(Ends(2)[0].lineIni.y, 300.5f);
  // 401 / 5 + 100 and 401 / 1.25 + 100 in single precision; multiplying by 0.2
  // and 0.8 instead would land one step off.
  EXPECT_EQ(Ends(0)[0].lineIni.y, 180.2f);
  EXPECT_EQ(Ends(3)[0].lineIni.y, 420.8f);

  // The slanted rungs of level 41 take each end from its own column: column 1
  // starts lower.
  Board() = MakeBoard();
  Board()[1].line.top = 110.0f;
  Board()[1].Start(kWidth, kHeight);
  LoadLines(41);
  const GameplayClass::LineDrawn& down = Ends(0)[0];
  EXPECT_EQ(down.lineIni, (Vec2{160.0f, Percent(0, 40)}));
  EXPECT_EQ(down.lineEnd, (Vec2{360.0f, Percent(1, 60)}));
  EXPECT_TRUE(down.left);
  const auto mirror = std::find_if(Ends(1).begin(), Ends(1).end(),
                                   [](const GameplayClass::LineDrawn& e) { return !e.left; });
  ASSERT_NE(mirror, Ends(1).end());
  EXPECT_EQ(mirror->lineIni, (Vec2{360.0f, Percent(1, 60)}));
  EXPECT_EQ(mirror->lineEnd, down.lineIni);
  // The rung 2-3 climbs: 60 % on column 2, 40 % on column 3.
  EXPECT_EQ(Ends(3)[0].lineIni.y, Percent(3, 40));
  EXPECT_EQ(Ends(3)[0].lineEnd.y, Percent(2, 60));
}

TEST_F(LevelLinesTest, Level46LeavesEveryListSortedWithAlternatingSides) {
  LoadLines(46);
  struct Expected {
    float percent;
    bool left;
  };
  const std::vector<Expected> column1 = {{20, true}, {30, false}, {40, true}, {50, false},
                                         {60, true}, {70, false}, {80, true}};
  ASSERT_EQ(Ends(1).size(), column1.size());
  for (std::size_t k = 0; k < column1.size(); ++k) {
    SCOPED_TRACE("entry " + std::to_string(k));
    EXPECT_EQ(Ends(1)[k].lineIni.y, Percent(1, column1[k].percent));
    EXPECT_EQ(Ends(1)[k].left, column1[k].left);
  }
  ASSERT_EQ(Ends(0).size(), 3u);
  ASSERT_EQ(Ends(3).size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Ends(0)[k].left);
    EXPECT_FALSE(Ends(3)[k].left);
  }
}

TEST_F(LevelLinesTest, SortsWhatTheBoardHoldsAndAddsAgainOnASecondCall) {
  // Rungs already on the board, out of order: a level without rungs of its own
  // sorts them.
  Board()[1].lineDrawn.emplace_back(Vec2{360, 400}, Vec2{560, 400}, true);
  Board()[1].lineDrawn.emplace_back(Vec2{360, 200}, Vec2{160, 200}, false);
  Board()[1].lineDrawn.emplace_back(Vec2{360, 300}, Vec2{560, 300}, true);
  Peer::LastHeadTarget(gameplay) = {3, 2, 1, 0, 3};
  LoadLines(7);
  ASSERT_EQ(Ends(1).size(), 3u);
  EXPECT_EQ(Ends(1)[0].lineIni.y, 200.0f);
  EXPECT_EQ(Ends(1)[1].lineIni.y, 300.0f);
  EXPECT_EQ(Ends(1)[2].lineIni.y, 400.0f);
  EXPECT_EQ(Peer::LastHeadTarget(gameplay), (std::vector<int32_t>{0, 1, 2, 3}));

  Board() = MakeBoard();
  LoadLines(21);
  LoadLines(21);
  EXPECT_EQ(Ends(0).size(), 2u);
  EXPECT_EQ(Ends(3).size(), 2u);
  EXPECT_EQ(Peer::LastHeadTarget(gameplay), (std::vector<int32_t>{1, 0, 3, 2}));
}

TEST_F(LevelLinesTest, ABoardWithFewerColumnsGetsOnlyTheRungsItHasRoomFor) {
  Board().resize(2);
  LoadLines(46);
  // The three rungs between columns 0 and 1; none written past the list.
  EXPECT_EQ(Ends(0).size(), 3u);
  EXPECT_EQ(Ends(1).size(), 3u);
  EXPECT_EQ(Peer::LastHeadTarget(gameplay).size(), 4u);
}

}  // namespace
}  // namespace test_support
