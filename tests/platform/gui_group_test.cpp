#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectRect(const RectF& actual, const RectF& expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class GroupTest : public ::testing::Test {
 protected:
  void Repaint(Vec2 pointer = {}) { gui.BeginEvent(GuiEventType::Repaint, pointer); }
  void DrawTile(const RectF& rect) { gui.DrawTexture(rect, *tile); }
  const RecordedDraw& Last() const { return renderer.Draws().back(); }

  RecordingRenderer renderer{800, 600};
  Gui gui{renderer};
  TexturePtr tile = renderer.CreateTexture(4, 4, PixelFormat::RGBA8, FilterMode::Point);
};

TEST_F(GroupTest, NestedGroupsMoveOriginAndIntersectClips) {
  Repaint({70, 55});
  gui.BeginGroup({10, 20, 200, 100});
  ExpectNear(gui.MousePosition(), {60, 35});
  gui.BeginGroup({50, 30, 300, 300});  // reaches past the outer group on both sides
  ExpectNear(gui.MousePosition(), {10, 5});
  DrawTile({5, 5, 10, 10});
  // The rectangle stays local; the origin goes into the transform; the clip is the
  // intersection of both groups in the inner group's coordinates.
  ExpectRect(Last().dest, {5, 5, 10, 10});
  ExpectNear(Last().transform.Apply({0, 0}), {60, 50});
  ExpectRect(Last().clip, {0, 0, 150, 70});
  gui.EndGroup();
  ExpectNear(gui.MousePosition(), {60, 35});
  gui.EndGroup();
  ExpectNear(gui.MousePosition(), {70, 55});
  gui.EndEvent();
}

TEST_F(GroupTest, GroupsLeftOpenAreClosedAtTheNextEvent) {
  Repaint();
  gui.BeginGroup({100, 100, 50, 50});
  gui.EndEvent();
  Repaint({5, 5});
  ExpectNear(gui.MousePosition(), {5, 5});
  DrawTile({0, 0, 4, 4});
  EXPECT_TRUE(Last().transform.IsIdentity());
  gui.EndEvent();
}

TEST_F(GroupTest, EachNewOperationAppliesAfterTheCurrentTransform) {
  Repaint();
  gui.RotateAroundPivot(90, {10, 0});
  gui.ScaleAroundPivot({2, 3}, {0, 0});
  // (20, 0) turns about (10, 0) to (10, 10), then scales to (20, 30). Scaling first would
  // give (10, 30).
  ExpectNear(gui.Matrix().Apply({20, 0}), {20, 30});
  gui.SetMatrix({});
  gui.ScaleAroundPivot({2, 1}, {0, 0});
  gui.RotateAroundPivot(90, {0, 0});
  // (10, 0) scales to (20, 0), then turns to (0, 20). Turning first would give (0, 10).
  ExpectNear(gui.Matrix().Apply({10, 0}), {0, 20});
  gui.EndEvent();
}

TEST_F(GroupTest, PivotIsInGroupCoordinatesAndPointerFollowsTheTransform) {
  Repaint({110, 110});
  gui.BeginGroup({100, 100, 200, 200});
  gui.RotateAroundPivot(90, {10, 0});
  DrawTile({20, 0, 4, 4});
  // Group point (20, 0) turns about group point (10, 0) to (10, 10): screen (110, 110).
  ExpectNear(Last().transform.Apply({20, 0}), {110, 110});
  ExpectNear(gui.MousePosition(), {20, 0});
  gui.EndGroup();
  gui.SetMatrix({});
  gui.ScaleAroundPivot({2, 2}, {0, 0});
  ExpectNear(gui.MousePosition(), {55, 55});
  gui.ScaleAroundPivot({0, 1}, {0, 0});  // flattened: the pointer is over nothing
  EXPECT_FALSE(RectF({-1e5f, -1e5f, 2e5f, 2e5f}).Contains(gui.MousePosition()));
  gui.EndEvent();
}

// The way a segment is drawn as tiles: turn about its start, open a group on its band, draw
// square tiles, close. The last tile must be cut at the band's end in the turned frame.
TEST_F(GroupTest, TiledSegmentClipsLastTileAlongTheTurnedBand) {
  Repaint();
  gui.BeginGroup({100, 100, 50, 300});  // the board
  const Affine saved = gui.Matrix();
  gui.RotateAroundPivot(90, {10, 50});  // segment (10, 50) to (10, 60), thickness 4
  gui.BeginGroup({10, 48, 10, 4});
  for (float x = 0; x < 10; x += 4) DrawTile({x, 0, 4, 4});
  gui.EndGroup();
  gui.SetMatrix(saved);
  gui.EndGroup();
  gui.EndEvent();

  ASSERT_EQ(renderer.Draws().size(), 3u);
  const RecordedDraw& last = renderer.Draws()[2];
  ExpectRect(last.dest, {8, 0, 4, 4});
  ExpectRect(last.clip, {0, 0, 10, 4});
  ExpectNear(last.transform.Apply({0, 2}), {110, 150}, "band start on the segment start");
  ExpectNear(last.transform.Apply({10, 2}), {110, 160}, "clip end on the segment end");
}

TEST_F(GroupTest, TurnedBandBeyondTheScreenEdgeIsNotCutBeforeTheTurn) {
  Repaint();
  gui.RotateAroundPivot(90, {790, 10});
  gui.BeginGroup({790, 8, 300, 4});  // runs far past x 800 until turned downwards
  DrawTile({0, 0, 300, 4});
  gui.EndGroup();
  gui.EndEvent();
  ExpectRect(Last().clip, {0, 0, 300, 4});
}

TEST_F(GroupTest, ClipOfAGroupOpenedBeforeAScaleFollowsTheScale) {
  Repaint();
  gui.BeginGroup({0, 0, 100, 100});
  gui.ScaleAroundPivot({2, 2}, {0, 0});
  DrawTile({0, 0, 80, 80});
  // The group still cuts at screen x 100, which is x 50 before the scale.
  ExpectRect(Last().clip, {0, 0, 50, 50});
  gui.EndGroup();
  gui.EndEvent();
}

}  // namespace
}  // namespace platform
