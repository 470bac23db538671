#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/keyboard_play.h"
#include "platform/touch_tracker.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Three buttons: A and B side by side, C under A.
constexpr RectF kA{100, 100, 80, 40};
constexpr RectF kB{300, 100, 80, 40};
constexpr RectF kC{100, 300, 80, 40};
// Two columns of a board, their middle row 250 and last row 300, and its PLAY.
constexpr RectF kLane0{400, 200, 20, 101};
constexpr RectF kLane1{500, 200, 20, 101};
constexpr float kStep = 6.0f;
constexpr RectF kPlay{700, 500, 50, 50};

// What one frame of the tracker reports: the touch's phase and where it is (top-left origin),
// and whether the back key went down.
struct Seen {
  char phase;  // B began, M moved, S held still, E ended, - no touch
  Vec2 at;
  bool back = false;
  friend bool operator==(const Seen& a, const Seen& b) {
    return a.phase == b.phase && a.at == b.at && a.back == b.back;
  }
  friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.phase << "(" << s.at.x << ", " << s.at.y << ")" << (s.back ? " back" : "");
  }
};

class KeyboardPlayTest : public ::testing::Test {
 protected:
  // One repaint of a screen with the three buttons (those not left out) and, with `board`,
  // the two columns and PLAY.
  void Repaint(bool board, std::vector<RectF> buttons = {kA, kB, kC}) {
    play.BeforeFrame();
    renderer.ClearRecord();
    gui.BeginEvent(GuiEventType::Repaint, {});
    for (const RectF& b : buttons) gui.Button(b, "", style);
    if (board) {
      gui.DeclareLane(kLane0, kStep);
      gui.DeclareLane(kLane1, kStep);
      gui.DeclareShortcut(kPlay);
    }
    gui.EndEvent();
  }
  // Keys, then frames of the tracker until their input is all taken.
  std::vector<Seen> Press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) EXPECT_TRUE(play.Key(key)) << key;
    std::vector<Seen> seen;
    while (tracker.HasPendingInput()) {
      tracker.BeginFrame(kHeight);
      Seen s{'-', {}, tracker.GetKeyDown("escape")};
      if (tracker.TouchCount() > 0) {
        const Touch t = tracker.GetTouch(0);
        const char phases[] = {'B', 'M', 'S', 'E', 'C'};
        s.phase = phases[static_cast<int>(t.phase)];
        s.at = {t.position.x, static_cast<float>(kHeight) - t.position.y};
      }
      seen.push_back(s);
    }
    return seen;
  }
  // Whether the last repaint drew the focus ring around `rect`: its dark band lies just
  // outside, two pixels thick on a screen 600 high.
  bool RingAround(const RectF& rect) const {
    const RectF top{rect.x - 2, rect.y - 2, rect.width + 4, 2};
    for (const RecordedDraw& d : renderer.Draws()) {
      if (d.kind == RecordedDraw::Kind::Texture && d.dest == top && d.color.b > d.color.r) {
        return true;
      }
    }
    return false;
  }
  static RectF Around(Vec2 point) {
    const float side = 4 * kStep;
    return {point.x - side / 2, point.y - side / 2, side, side};
  }

  RecordingRenderer renderer{kWidth, kHeight};
  Gui gui{renderer};
  TouchTracker tracker;
  KeyboardPlay play{tracker, gui};
  Style style;
};

TEST_F(KeyboardPlayTest, NothingShowsUntilAKeyAndTheFirstOneOnlyShowsTheFocus) {
  Repaint(false);
  Repaint(false);
  for (const RectF& b : {kA, kB, kC}) EXPECT_FALSE(RingAround(b));
  EXPECT_TRUE(Press({"tab"}).empty());
  Repaint(false);
  EXPECT_TRUE(RingAround(kA));
  EXPECT_FALSE(play.Key("f1"));
}

TEST_F(KeyboardPlayTest, TabGoesThroughTheBoardAndTheButtonsInDrawnOrderAndShiftTabBack) {
  Repaint(true);
  Press({"tab"});
  Repaint(true);
  EXPECT_TRUE(play.OnBoard());
  EXPECT_TRUE(RingAround(Around({410, 250})));
  const std::vector<std::pair<const char*, RectF>> steps = {
      {"tab", kA}, {"tab", kB}, {"tab", kC}, {"shift+tab", kB}, {"shift+tab", kA}};
  for (const auto& [key, ring] : steps) {
    Press({key});
    Repaint(true);
    EXPECT_TRUE(RingAround(ring)) << key;
  }
  Press({"shift+tab"});
  Repaint(true);
  EXPECT_TRUE(play.OnBoard());
  Press({"shift+tab"});
  Repaint(true);
  EXPECT_TRUE(RingAround(kC)) << "round from the board to the last button";
}

TEST_F(KeyboardPlayTest, ArrowsGoToTheNearestButtonThatWay) {
  Repaint(false);
  Press({"tab"});
  const std::vector<std::pair<const char*, RectF>> steps = {
      {"up", kA}, {"right", kB}, {"right", kB}, {"left", kA}, {"down", kC}, {"right", kB}};
  for (const auto& [key, ring] : steps) {
    Press({key});
    Repaint(false);
    EXPECT_TRUE(RingAround(ring)) << key;
  }
}

TEST_F(KeyboardPlayTest, EnterAndSpaceTapTheButtonInFocusAtItsCentre) {
  Repaint(false);
  Press({"tab"});
  EXPECT_EQ(Press({"enter"}), (std::vector<Seen>{{'B', {140, 120}}, {'E', {140, 120}}}));
  Press({"right"});
  // The frame after a lift has no touch; the next press waits for the one after.
  EXPECT_EQ(Press({"space"}), (std::vector<Seen>{{'-', {}}, {'B', {340, 120}}, {'E', {340, 120}}}));
}

TEST_F(KeyboardPlayTest, AButtonThatGoesLeavesTheFocusOnTheNearestOne) {
  Repaint(false);
  Press({"tab", "right"});
  Repaint(false, {kA, kC});
  Repaint(false, {kA, kC});
  EXPECT_TRUE(RingAround(kA));
}

TEST_F(KeyboardPlayTest, OnTheBoardAFingerGoesDownAtTheCursorFollowsItAndLiftsWhereItStands) {
  Repaint(true);
  Press({"tab"});
  EXPECT_EQ(Press({"down", "enter"}), (std::vector<Seen>{{'B', {410, 256}}}));
  EXPECT_TRUE(play.Dragging());
  EXPECT_EQ(Press({"right", "down"}), (std::vector<Seen>{{'M', {510, 262}}}));
  EXPECT_EQ(Press({"enter"}), (std::vector<Seen>{{'E', {510, 262}}}));
  Repaint(true);
  EXPECT_TRUE(RingAround(Around({510, 262}))) << "the cursor stays at the free end";
  EXPECT_FALSE(play.Dragging());
}

TEST_F(KeyboardPlayTest, TheCursorMovesInStepsOfTheGapAndStaysOnTheColumns) {
  Repaint(true);
  Press({"tab"});
  for (int i = 0; i < 30; ++i) Press({"up"});
  EXPECT_EQ(play.Cursor(), (Vec2{410, 200})) << "the first row";
  for (int i = 0; i < 30; ++i) Press({"down"});
  EXPECT_EQ(play.Cursor(), (Vec2{410, 300})) << "the last row";
  Press({"left"});
  EXPECT_EQ(play.Cursor(), (Vec2{410, 300}));
  Press({"right", "right"});
  EXPECT_EQ(play.Cursor(), (Vec2{510, 300}));
}

TEST_F(KeyboardPlayTest, EscapeDuringADragLiftsTheFingerOverItsStartThenIsTheBackKey) {
  Repaint(true);
  Press({"tab"});
  EXPECT_EQ(Press({"enter", "right"}), (std::vector<Seen>{{'B', {410, 250}}, {'M', {510, 250}}}));
  EXPECT_EQ(Press({"escape"}), (std::vector<Seen>{{'E', {410, 250}}, {'-', {}, true}}));
}

TEST_F(KeyboardPlayTest, PPressesTheShortcutAndEscapeIsTheBackKeyAsItIs) {
  Repaint(true);
  EXPECT_EQ(Press({"p"}), (std::vector<Seen>{{'B', {725, 525}}, {'E', {725, 525}}}));
  EXPECT_EQ(Press({"escape"}), (std::vector<Seen>{{'-', {}, true}}));
  Repaint(false);
  EXPECT_TRUE(Press({"p"}).empty()) << "no shortcut on this screen";
}

TEST_F(KeyboardPlayTest, ABoardThatGoesMidDragLetsTheFingerGo) {
  Repaint(true);
  Press({"tab"});
  Press({"enter"});
  Repaint(false);
  Repaint(false);
  EXPECT_FALSE(play.Dragging());
  EXPECT_EQ(Press({}), (std::vector<Seen>{{'E', {410, 250}}}));
}

}  // namespace
}  // namespace platform
