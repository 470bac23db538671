#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "support/gameplay_test_peer.h"
#include "support/test_scene.h"

namespace {

using platform::GuiEventType;
using platform::RecordedDraw;
using test_support::ColumnCentre;
using LineDrawn = GameplayClass::LineDrawn;
using Peer = GameplayTestPeer;

constexpr ColorRGBA kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr ColorRGBA kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr ColorRGBA kRed{0.8f, 0.0f, 0.0f, 1.0f};
// With lineWidth 4 rung ends on one column keep 6 pixels apart.
constexpr int kLineWidth = 4;
// Between columns 1 and 2, where no column takes the finger.
constexpr float kBetweenColumns = 260.0f;

float Centre(int c) {
  return static_cast<float>(ColumnCentre(c));
}

// A stopped level with an empty board, whose first repaint has captured it.
class LineInputTest : public test_support::BoardSceneTest {
 protected:
  void SetUp() override {
    InitAll();
    NewGame();
    for (GameplayClass::LineDrawnHeader& column : Board()) column.Clear();
    gameplay.lineWidth = kLineWidth;
    Globals::sound = true;
    GUIClass::active = true;
    GuiFrame();
  }

  void Down(Vec2 at) {
    input.PointerDown(at);
    GuiFrame();
  }
  void Move(Vec2 at) {
    input.PointerMove(at);
    GuiFrame();
  }
  // The lift, then the frame after it, which reports no touch, so that a new press can follow.
  void Up(Vec2 at) {
    input.PointerUp(at);
    GuiFrame();
    GuiFrame();
  }
  // A drag in three frames: the press, one move, the lift.
  void Drag(Vec2 from, Vec2 to) {
    Down(from);
    Move(to);
    Up(to);
  }

  int RungSounds(std::size_t mark) const {
    const std::vector<std::string> lines = TraceSince(mark);
    return static_cast<int>(std::count(lines.begin(), lines.end(), "effect 3"));
  }
  std::size_t Ends() {
    std::size_t ends = 0;
    for (const GameplayClass::LineDrawnHeader& column : Board()) ends += column.lineDrawn.size();
    return ends;
  }
  bool NoPendingEnd() {
    return std::all_of(Board().begin(), Board().end(),
                       [](const GameplayClass::LineDrawnHeader& c) { return c.temp == 0.0f; });
  }
  // The tiles of the coloured line under the finger; the board's own rungs are drawn white.
  std::vector<RecordedDraw> PreviewTiles() const {
    std::vector<RecordedDraw> tiles;
    for (const RecordedDraw& d : renderer.Draws()) {
      if (d.texture == gameplay.lineTexture.get() && !(d.color == ColorRGBA{})) tiles.push_back(d);
    }
    return tiles;
  }
  bool CanDrawn(int left, float ini, float end) {
    return Peer::CanDrawn(gameplay, Board()[left].lineDrawn, Board()[left + 1].lineDrawn, ini, end);
  }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The preview runs from `from` to `to`: its first tile starts there at the band's middle and
// its last tile ends there, give or take the rounding of the length to whole tiles.
void ExpectPreview(const std::vector<RecordedDraw>& tiles, Vec2 from, Vec2 to, ColorRGBA color,
                   const std::string& what) {
  ASSERT_FALSE(tiles.empty()) << what;
  for (const RecordedDraw& d : tiles) EXPECT_EQ(d.color, color) << what;
  const float middle = static_cast<float>(kLineWidth / 2);
  const RecordedDraw& last = tiles.back();
  const float end = std::min(last.dest.xMax(), last.clip.xMax());
  ExpectNear(tiles.front().transform.Apply({tiles.front().dest.x, middle}), from, 0.01f,
             what + ", start");
  ExpectNear(last.transform.Apply({end, middle}), to, 0.5f, what + ", end");
}

TEST_F(LineInputTest, StartKeepsTheGapFromEveryEndOnItsColumn) {
  struct Case {
    float startY;
    float liftY;  // on column 2, where the rung would be accepted
    bool starts;
  };
  const Case cases[] = {
      {295, 250, false},  // 5 above the rung end at 300
      {294, 250, true},   // exactly 6 above
      {305, 350, false},  // 5 below
      {306, 350, true},   // exactly 6 below
  };
  for (const Case& c : cases) {
    Board()[1].Clear();
    Board()[2].Clear();
    test_support::AddRung(Board(), 1, 300, 300);
    const std::string what = "start at " + std::to_string(c.startY);
    const std::size_t mark = Mark();
    Down({Centre(1), c.startY});
    EXPECT_EQ(Peer::Drawing(gameplay), c.starts) << what;
    EXPECT_EQ(RungSounds(mark) > 0, c.starts) << what;
    Move({Centre(2), c.liftY});
    EXPECT_EQ(PreviewTiles().empty(), !c.starts) << what;
    Up({Centre(2), c.liftY});
    EXPECT_EQ(Board()[1].lineDrawn.size(), c.starts ? 2u : 1u) << what;
    EXPECT_TRUE(NoPendingEnd()) << what;
  }
}

TEST_F(LineInputTest, ReleaseOverANeighbourPlacesBothEndsOfTheRung) {
  Down({Centre(2) + 6, 250});  // anywhere across the strip: ends sit on its centre line
  Move({Centre(1) - 8, 300});
  const std::size_t mark = Mark();
  // Every pass of the frame sees the lift; the repaint would capture the rung at once.
  input.PointerUp({Centre(1) - 8, 300});
  input.BeginFrame(test_support::board::kHeight);
  Event(GuiEventType::Layout);
  Event(GuiEventType::MouseUp);

  ASSERT_EQ(Board()[1].lineDrawn.size(), 1u);
  ASSERT_EQ(Board()[2].lineDrawn.size(), 1u);
  const LineDrawn& left = Board()[1].lineDrawn[0];
  const LineDrawn& right = Board()[2].lineDrawn[0];
  EXPECT_EQ(left.lineIni, (Vec2{Centre(1), 300}));
  EXPECT_EQ(left.lineEnd, (Vec2{Centre(2), 250}));
  EXPECT_TRUE(left.left);
  EXPECT_EQ(right.lineIni, (Vec2{Centre(2), 250}));
  EXPECT_EQ(right.lineEnd, (Vec2{Centre(1), 300}));
  EXPECT_FALSE(right.left);
  ASSERT_TRUE(Peer::LastLineDrawn(gameplay).has_value());
  EXPECT_EQ(Peer::LastLineDrawn(gameplay)->lineIni, left.lineIni);
  EXPECT_TRUE(Peer::LastLineDrawn(gameplay)->left);
  EXPECT_EQ(Ends(), 2u);
  EXPECT_EQ(RungSounds(mark), 1);
  EXPECT_TRUE(Peer::CanSave(gameplay));
  EXPECT_FALSE(Peer::Drawing(gameplay));
  EXPECT_TRUE(NoPendingEnd());
}

TEST_F(LineInputTest, PlacedEndsJoinTheirListsInOrder) {
  test_support::AddRung(Board(), 1, 150, 150);
  test_support::AddRung(Board(), 1, 400, 400);
  Drag({Centre(1), 300}, {Centre(2), 280});
  std::vector<float> onLeft;
  for (const LineDrawn& e : Board()[1].lineDrawn) onLeft.push_back(e.lineIni.y);
  std::vector<float> onRight;
  for (const LineDrawn& e : Board()[2].lineDrawn) onRight.push_back(e.lineIni.y);
  EXPECT_EQ(onLeft, (std::vector<float>{150, 300, 400}));
  EXPECT_EQ(onRight, (std::vector<float>{150, 280, 400}));
}

TEST_F(LineInputTest, RefusedReleaseEndsTheDragSilently) {
  test_support::AddRung(Board(), 2, 303, 303);
  struct Case {
    const char* name;
    Vec2 lift;
  };
  const Case cases[] = {
      {"over a column two away", {Centre(3), 300}},
      {"over the start column", {Centre(1), 330}},
      {"over no column", {kBetweenColumns, 300}},
      {"below every column", {Centre(2), 600}},
      {"too close to an end on the neighbour", {Centre(2), 300}},
  };
  for (const Case& c : cases) {
    Down({Centre(1), 200});
    Move(c.lift);
    const std::size_t mark = Mark();
    Up(c.lift);
    EXPECT_EQ(Ends(), 2u) << c.name;
    EXPECT_EQ(RungSounds(mark), 0) << c.name;
    EXPECT_FALSE(Peer::CanSave(gameplay)) << c.name;
    EXPECT_FALSE(Peer::LastLineDrawn(gameplay).has_value()) << c.name;
    EXPECT_FALSE(Peer::Drawing(gameplay)) << c.name;
    EXPECT_TRUE(NoPendingEnd()) << c.name;
  }
}

TEST_F(LineInputTest, PreviewColourAndEndFollowTheFinger) {
  test_support::AddRung(Board(), 2, 303, 303);
  const Vec2 start{Centre(1), 200};
  struct Case {
    const char* name;
    Vec2 finger;
    Vec2 to;  // where the preview ends
    ColorRGBA color;
  };
  const Case cases[] = {
      {"over the start column, raw finger", {Centre(1) + 3, 260}, {Centre(1) + 3, 260}, kYellow},
      {"over no column, raw finger", {kBetweenColumns, 300}, {kBetweenColumns, 300}, kYellow},
      {"over the right neighbour", {Centre(2) - 5, 250}, {Centre(2), 250}, kGreen},
      {"over the left neighbour", {Centre(0) + 7, 420}, {Centre(0), 420}, kGreen},
      {"too close to an end there", {Centre(2) + 2, 300}, {Centre(2), 300}, kRed},
      {"over a column two away", {Centre(3), 300}, {Centre(3), 300}, kRed},
  };
  for (const Case& c : cases) {
    Down(start);
    EXPECT_TRUE(PreviewTiles().empty()) << c.name << ": the finger is still on the start";
    Move(c.finger);
    ExpectPreview(PreviewTiles(), start, c.to, c.color, c.name);
    Up({kBetweenColumns, 620});
  }
}

// A lift that came while a window was open was never seen: the pending end it left must not
// join the next touch's rung.
TEST_F(LineInputTest, NewTouchForgetsAnEndWhoseLiftWasNotSeen) {
  Down({Centre(0), 200});
  GUIClass::active = false;
  Move({Centre(0), 300});
  Up({Centre(0), 300});
  GUIClass::active = true;
  GuiFrame();

  Down({Centre(1), 300});
  Move({Centre(2), 320});
  ExpectPreview(PreviewTiles(), {Centre(1), 300}, {Centre(2), 320}, kGreen, "second touch");
  Up({Centre(2), 320});
  EXPECT_TRUE(Board()[0].lineDrawn.empty());
  ASSERT_EQ(Board()[1].lineDrawn.size(), 1u);
  EXPECT_EQ(Board()[1].lineDrawn[0].lineEnd, (Vec2{Centre(2), 320}));
}

TEST_F(LineInputTest, TouchThatStartsOffTheColumnsDrawsNothing) {
  Down({kBetweenColumns, 300});
  EXPECT_FALSE(Peer::Drawing(gameplay));
  Move({Centre(2), 300});
  EXPECT_TRUE(PreviewTiles().empty());
  Up({Centre(2), 300});
  EXPECT_EQ(Ends(), 0u);
}

// The ends of the rung between columns 1 and 2, on the left and on the right.
TEST_F(LineInputTest, CanDrawnKeepsTheGapAndNeverCrosses) {
  test_support::AddRung(Board(), 1, 100, 200);  // the rung of the pair
  test_support::AddRung(Board(), 0, 160, 160);  // column 1's end of a rung to column 0
  test_support::AddRung(Board(), 2, 400, 400);  // column 2's end of a rung to column 3
  struct Case {
    const char* name;
    int lineWidth;
    float ini, end;
    bool accepted;
  };
  const Case cases[] = {
      {"crosses the rung above", 4, 130, 120, false},
      {"below the rung above on both columns", 4, 130, 260, true},
      {"right end on the right end of the rung above", 4, 130, 200, false},
      {"above the rung on both columns", 4, 50, 150, true},
      {"crosses the rung below", 4, 50, 250, false},
      {"exactly g below an end on the left", 4, 106, 300, true},
      {"closer than g on the left", 4, 105, 300, false},
      {"exactly g below an end on the right", 4, 130, 206, true},
      {"closer than g on the right", 4, 130, 205, false},
      {"close to an end of another pair on the left", 4, 165, 300, false},
      {"past an end of another pair on the left", 4, 166, 300, true},
      {"close to an end of another pair on the right", 4, 300, 395, false},
      {"lineWidth 5 makes g 8", 5, 108, 300, true},
      {"closer than 8 with lineWidth 5", 5, 107.5f, 300, false},
  };
  for (const Case& c : cases) {
    gameplay.lineWidth = c.lineWidth;
    EXPECT_EQ(CanDrawn(1, c.ini, c.end), c.accepted) << c.name;
  }
}

TEST_F(LineInputTest, EmptyNeighboursAcceptAnyHeights) {
  for (const auto& [ini, end] :
       std::vector<std::pair<float, float>>{{110, 490}, {490, 110}, {250, 250}}) {
    EXPECT_TRUE(CanDrawn(1, ini, end)) << ini << " to " << end;
  }
}

}  // namespace
