/*
 * Follows single heads down a four-column board and checks the path, the final column and the
 * verdict. The fixture installs a clock as the platform's device, lays out the columns and gives
 * them their characters. A test then adds rungs or changes bodies before Descend calls Play once
 * and Update until the head reports something other than NORMAL. Update gets the whole board,
 * because a head that crosses goes on with the rung list of the column it reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "platform/device.h"
#include "platform/services.h"

namespace {

using Column = GameplayClass::LineDrawnHeader;
using HeadState = GameplayClass::HeadState;
using Mode = GUIClass::ModeType;

// Only the frame time matters to the descent.
class FrameClock : public platform::Device {
 public:
  // Update takes no frame time as an argument; it comes from the installed device, so a test sets
  // this field to choose the step.
  float dt = 1.0f / 60.0f;

  int ScreenWidth() const override { return 800; }
  int ScreenHeight() const override { return 700; }
  float DeltaTime() const override { return dt; }
  int RandomRange(int min, int) override { return min; }
  void Vibrate() override {}
  platform::SystemLanguage GetSystemLanguage() const override {
    return platform::SystemLanguage::English;
  }
  void Quit() override {}
  bool QuitRequested() const override { return false; }
  void Log(const std::string&) override {}
};

constexpr float kHeadOffset = 5.0f;
constexpr float kHomeY = 80.0f;
// The head's centre at rest: half a head (20) above the body's top (600), moved down.
constexpr float kRestY = 600.0f - 20.0f + kHeadOffset;

float X(int column) {
  return 100.0f + 100.0f * static_cast<float>(column);
}

// With both alignments at CENTER, left and top hold the middle of the rectangle: x 100 with width
// 40 covers 80 to 120.
GUIClass::Rectangle Centred(float x, float y, float width, float height) {
  GUIClass::Rectangle r;
  r.left = x;
  r.top = y;
  r.width = width;
  r.height = height;
  r.horizontalAlignment = GUIClass::HorizontalAlignmentType::CENTER;
  r.verticalAlignment = GUIClass::VerticalAlignmentType::CENTER;
  return r;
}

struct Frame {
  Vec2 centre;
  int line;
  HeadState state;
};

// Four columns 100 pixels apart; head i of character i at (X(i), 80), body i of character i
// with its top at 600. Table cases call SetUp again for a fresh board.
class DescentTest : public ::testing::Test {
 protected:
  // Resets the clock as well as the board, so a case that wants another frame time must set it
  // after this call. Head i and body i both get character i, which makes a straight descent
  // CORRECT.
  void SetUp() override {
    platform::Services services;
    services.device = &clock;
    platform::Install(services);
    clock.dt = 1.0f / 60.0f;
    columns.assign(4, Column{});
    for (int i = 0; i < 4; ++i) {
      Column& column = columns[static_cast<size_t>(i)];
      column.line = Centred(X(i), 325, 10, 500);
      column.head.position = Centred(X(i), kHomeY, 40, 40);
      column.body.position = Centred(X(i), 600, 40, 50);
      column.body.position.verticalAlignment = GUIClass::VerticalAlignmentType::TOP;
      column.Start(800, 700);
      column.Set(i, i, i, 800, 700);
    }
  }
  // The services hold the address of this fixture's clock, so they are emptied before the fixture
  // goes away.
  void TearDown() override { platform::Install({}); }

  // A rung from height `y` on column c to height `yNext` on column c + 1, both halves.
  void AddRung(int c, float y, float yNext) {
    Column& left = columns[static_cast<size_t>(c)];
    Column& right = columns[static_cast<size_t>(c + 1)];
    left.lineDrawn.emplace_back(Vec2{X(c), y}, Vec2{X(c + 1), yNext}, true);
    right.lineDrawn.emplace_back(Vec2{X(c + 1), yNext}, Vec2{X(c), y}, false);
    // Each list is ordered by the height on its own column, so a slanted rung can take a different
    // place in the two lists.
    for (Column* column : {&left, &right}) {
      std::sort(column->lineDrawn.begin(), column->lineDrawn.end(),
                [](const auto& a, const auto& b) { return a.lineIni.y < b.lineIni.y; });
    }
  }
  GameplayClass::Head& Head(int column) { return columns[static_cast<size_t>(column)].head; }

  // Plays one head and updates it until it has arrived; one entry per frame.
  std::vector<Frame> Descend(int column, float speed = 1000.0f) {
    GameplayClass::Head& head = Head(column);
    head.Play(columns, speed, kHeadOffset);
    std::vector<Frame> frames;
    // The empty check lets the first Update run. The cap ends a descent that does not arrive, and
    // its last entry then still says NORMAL. A straight fall of 505 pixels at 1000 pixels per
    // second needs about 31 moving frames, far below the cap.
    for (int i = 0; i < 10000 && (frames.empty() || frames.back().state == HeadState::NORMAL);
         ++i) {
      const HeadState state = head.Update(columns, kHeadOffset);
      frames.push_back({head.position.Center(), head.line, state});
    }
    return frames;
  }

  FrameClock clock;
  std::vector<Column> columns;
};

// Whether the head was drawn exactly at each of `points`, in this order.
bool Visits(const std::vector<Frame>& frames, const std::vector<Vec2>& points) {
  // Goes through the frames once and moves on to the next point at a match, so other frames may
  // lie between but the order counts. A step is about 16.7 pixels at the default speed, so a match
  // at a rung end means that the head stops there instead of carrying the rest of the step around
  // the corner.
  auto next = points.begin();
  for (const Frame& frame : frames) {
    if (next != points.end() && frame.centre == *next) ++next;
  }
  return next == points.end();
}

bool EverAtX(const std::vector<Frame>& frames, float x) {
  return std::any_of(frames.begin(), frames.end(), [x](const Frame& f) { return f.centre.x == x; });
}

// The head leaves x 200 at height 300 for x 300. There it finds the mirrored end, also at 300 and
// so not strictly below it, and falls on; taking that end would send it back to column 1.
TEST_F(DescentTest, CrossesARungAndSkipsItsMirror) {
  AddRung(1, 300, 300);
  const std::vector<Frame> frames = Descend(1);
  EXPECT_TRUE(Visits(frames, {{200, 300}, {300, 300}, {300, kRestY}}));
  EXPECT_FALSE(EverAtX(frames, 100.0f));  // never back across the rung
  EXPECT_EQ(frames.back().line, 2);
  EXPECT_EQ(frames.back().state, HeadState::WRONG);  // head 1 at the body of character 2
}

TEST_F(DescentTest, TakesOnlyRungEndsStrictlyBelow) {
  struct Case {
    const char* name;
    float rungY;
    int finalLine;
  };
  const Case cases[] = {
      {"at the home height", kHomeY, 0},
      {"a quarter pixel lower", kHomeY + 0.25f, 1},
      {"above the head", kHomeY - 10.0f, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    AddRung(0, c.rungY, c.rungY);
    EXPECT_EQ(Descend(0).back().line, c.finalLine) << c.name;
  }
}

TEST_F(DescentTest, FirstRungBelowWinsAndLaterOnesAreNeverMet) {
  AddRung(0, 200, 200);  // column 1 to column 0 at 200
  AddRung(1, 230, 230);  // column 1 to column 2 at 230
  const std::vector<Frame> frames = Descend(1);
  EXPECT_TRUE(Visits(frames, {{200, 200}, {100, 200}, {100, kRestY}}));
  EXPECT_FALSE(EverAtX(frames, 300.0f));
  EXPECT_EQ(frames.back().line, 0);
}

// Column 2 has three ends: the mirror and a rung to column 3, both at 300, and another rung at
// 400. Arriving at 300, the head passes over the first two and takes the third.
TEST_F(DescentTest, RungAtTheArrivalHeightIsSkipped) {
  AddRung(1, 300, 300);
  AddRung(2, 300, 300);
  AddRung(2, 400, 400);
  const std::vector<Frame> frames = Descend(1);
  EXPECT_TRUE(Visits(frames, {{300, 300}, {300, 400}, {400, 400}, {400, kRestY}}));
  EXPECT_FALSE(Visits(frames, {{400, 300}}));
  EXPECT_EQ(frames.back().line, 3);
}

TEST_F(DescentTest, FollowsASlantedRungDiagonally) {
  AddRung(0, 100, 160);
  const std::vector<Frame> frames = Descend(0);
  EXPECT_TRUE(Visits(frames, {{100, 100}, {200, 160}, {200, kRestY}}));
  const bool diagonal = std::any_of(frames.begin(), frames.end(), [](const Frame& f) {
    // The window's corners (110, 106) and (190, 154) lie on the rung, which drops 0.6 pixels for
    // each pixel across. A head going across at height 100 and then down at x 200, or down first
    // and then across, would not enter it.
    return f.centre.x > 110 && f.centre.x < 190 && f.centre.y > 106 && f.centre.y < 154;
  });
  EXPECT_TRUE(diagonal);
  EXPECT_EQ(frames.back().line, 1);
}

// The step is speed times frame time, with the time capped at 0.05 s: 0.2 s moves the head 10
// pixels, not 40. Zero, negative and NaN times leave it at home.
TEST_F(DescentTest, FrameTimeIsClampedToAShortFrame) {
  struct Case {
    float dt;
    float y;  // after one frame at 200 pixels per second
  };
  const Case cases[] = {
      {0.02f, kHomeY + 4}, {0.05f, kHomeY + 10}, {0.2f, kHomeY + 10},
      {0.0f, kHomeY},      {-1.0f, kHomeY},      {std::numeric_limits<float>::quiet_NaN(), kHomeY},
  };
  for (const Case& c : cases) {
    SetUp();
    clock.dt = c.dt;
    Head(0).Play(columns, 200.0f, kHeadOffset);
    Head(0).Update(columns, kHeadOffset);
    EXPECT_EQ(Head(0).position.Center(), (Vec2{100, c.y})) << c.dt;
  }
}

TEST_F(DescentTest, ArrivalIsReportedOneFrameLateAndThenStays) {
  const std::vector<Frame> frames = Descend(0);
  // Guards the index below: with fewer than two frames, size() - 2 would wrap around or miss the
  // start. ASSERT leaves the test at once, where EXPECT would go on.
  ASSERT_GE(frames.size(), 2u);
  const Frame& arrival = frames[frames.size() - 2];
  EXPECT_EQ(arrival.centre, (Vec2{100, kRestY}));
  EXPECT_EQ(arrival.state, HeadState::NORMAL);
  EXPECT_EQ(frames.back().centre, arrival.centre);
  EXPECT_EQ(frames.back().state, HeadState::CORRECT);

  // Updates after the verdict must neither move the head nor change the answer, since a loop over
  // several heads keeps updating those that arrived early.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Head(0).Update(columns, kHeadOffset), HeadState::CORRECT);
    EXPECT_EQ(Head(0).position.Center(), arrival.centre);
  }
}

TEST_F(DescentTest, LegOfLengthZeroCompletesAtTheNextFrame) {
  for (float dt : {1.0f / 60.0f, 0.0f}) {
    SetUp();
    clock.dt = dt;
    // The body's top such that the resting place is the home centre.
    columns[0].body.position.realTop = static_cast<int>(kHomeY - kHeadOffset) + 20;
    Head(0).Play(columns, 1000.0f, kHeadOffset);
    EXPECT_EQ(Head(0).Update(columns, kHeadOffset), HeadState::NORMAL) << dt;
    EXPECT_EQ(Head(0).Update(columns, kHeadOffset), HeadState::CORRECT) << dt;
    EXPECT_EQ(Head(0).position.Center(), (Vec2{100, kHomeY})) << dt;
  }
}

TEST_F(DescentTest, WithoutRungsEveryHeadMeetsTheBodyBelowIt) {
  struct Case {
    std::vector<int> bodies;
    std::vector<HeadState> states;
  };
  const HeadState ok = HeadState::CORRECT;
  const HeadState bad = HeadState::WRONG;
  const Case cases[] = {
      {{0, 1, 2, 3}, {ok, ok, ok, ok}},
      {{0, 1, 3, 2}, {ok, ok, bad, bad}},
      // Any body of the head's own character counts.
      {{1, 0, 2, 3}, {bad, bad, ok, ok}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Changes the body's character and leaves its place, as the check on the resting centre
    // confirms. With bodies 0, 1, 3, 2 the heads 2 and 3 come out WRONG.
    for (int i = 0; i < 4; ++i) columns[static_cast<size_t>(i)].body.Set(c.bodies[i]);
    for (int i = 0; i < 4; ++i) {
      const std::vector<Frame> frames = Descend(i);
      EXPECT_EQ(frames.back().centre, (Vec2{X(i), kRestY})) << i;
      EXPECT_EQ(frames.back().state, c.states[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(DescentTest, CrossedHeadIsJudgedByTheBodyItReaches) {
  AddRung(2, 250, 250);
  // Head 2 crosses at 250 and ends on column 3, so this body must carry the head's character for a
  // CORRECT verdict.
  columns[3].body.Set(2);
  EXPECT_EQ(Descend(2).back().state, HeadState::CORRECT);
}

// A rung end pointing off the board (as a damaged saved game could hold) keeps the head on
// the board.
TEST_F(DescentTest, RungEndPointingOffTheBoardKeepsTheHeadOnTheEdge) {
  // The flag true leads one column further, and column 3 is the last one. There is no column 4, so
  // the head's line has to stay 3.
  columns[3].lineDrawn.emplace_back(Vec2{X(3), 200}, Vec2{X(4), 200}, true);
  const std::vector<Frame> frames = Descend(3);
  EXPECT_EQ(frames.back().line, 3);
  // Shows that the descent ended by arriving and not by reaching Descend's frame cap.
  EXPECT_NE(frames.back().state, HeadState::NORMAL);
}

}  // namespace
