/*
 * Checks the geometry, tint and texture use of the line drawing in GuiHelper and Drawing, by
 * recording what reaches the renderer. The fixture installs a recording renderer and a GUI, and
 * Repaint runs one drawing call inside a repaint event and returns its draws. Visible and OnScreen
 * turn a draw into the area it covers after clipping and transforming, so the tests compare screen
 * points rather than matrices. Tiled, stretched and coloured lines lie centred on the segment,
 * while Drawing's band sits half a pixel beside it, so it has its own check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "layout/drawing.h"
#include "layout/gui_helper.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

namespace {

using platform::RecordedDraw;

// Screen points pass through a rotation in float arithmetic, so they are compared to a hundredth
// of a pixel instead of exactly.
constexpr float kNear = 1e-2f;

class LinePrimitivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.renderer = &renderer;
    services.gui = &gui;
    platform::Install(services);
    texture =
        renderer.CreateTexture(8, 8, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  }
  // The services hold plain pointers to this fixture's renderer and GUI, so they are emptied
  // before those members are destroyed.
  void TearDown() override { platform::Install({}); }

  // Runs `draw` in one repaint event and answers what reached the renderer.
  std::vector<RecordedDraw> Repaint(const std::function<void()>& draw) {
    // The tests count draws call by call, so each Repaint needs a frame of its own; draws kept
    // from an earlier call would spoil the sizes.
    renderer.BeginFrame();
    gui.BeginEvent(platform::GuiEventType::Repaint, {});
    draw();
    gui.EndEvent();
    return renderer.Draws();
  }

  // Must stay declared above gui, which is constructed from it: members are built in order of
  // declaration and destroyed in reverse.
  platform::RecordingRenderer renderer{400, 300};
  platform::Gui gui{renderer};
  platform::TexturePtr texture;
};

// The part of a draw that shows: its rectangle cut by its clip, in the draw's own coordinates.
RectF Visible(const RecordedDraw& d) {
  const float x0 = std::max(d.dest.x, d.clip.x);
  const float y0 = std::max(d.dest.y, d.clip.y);
  const float x1 = std::min(d.dest.xMax(), d.clip.xMax());
  const float y1 = std::min(d.dest.yMax(), d.clip.yMax());
  // A draw entirely outside its clip would give a negative size; it becomes an empty rectangle
  // instead.
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Turns a point from the draw's own coordinates into a screen position; Visible stays in the
// former, so its corners go through here before they are compared.
Vec2 OnScreen(const RecordedDraw& d, Vec2 local) {
  return d.transform.Apply(local);
}

void ExpectPoint(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kNear) << what;
  EXPECT_NEAR(actual.y, expected.y, kNear) << what;
}

// Drawing's band: the unit square's middle line, turned onto the segment, runs parallel to it
// from pointA to pointB half a pixel off to the clockwise side (the half pixel below the start
// before the turn), and the square's height becomes the width.
void ExpectDrawingBand(const RecordedDraw& d, Vec2 a, Vec2 b, float width,
                       const std::string& what) {
  const Vec2 v = b - a;
  // The two points must differ, since the offset divides by this length.
  const float length = v.Magnitude();
  // The direction turned by a quarter and cut to half a pixel. From {10, 10} to {40, 50} the
  // length is 50 and the offset {-0.4, 0.3}, so the band's middle starts at {9.6, 10.3}.
  const Vec2 offset{-v.y / length * 0.5f, v.x / length * 0.5f};
  ExpectPoint(OnScreen(d, {a.x, a.y + 0.5f}), a + offset, what + ", start");
  ExpectPoint(OnScreen(d, {a.x + 1, a.y + 0.5f}), b + offset, what + ", end");
  // Only the length of the turned left edge is checked, because its direction already follows from
  // the start and end points.
  const Vec2 across = OnScreen(d, {a.x, a.y + 1}) - OnScreen(d, {a.x, a.y});
  EXPECT_NEAR(across.Magnitude(), width, kNear) << what;
}

TEST_F(LinePrimitivesTest, HorizontalSegmentIsOneRowOfSquareTiles) {
  const auto draws = Repaint([&] { GuiHelper::DrawLine({10, 50}, {110, 50}, texture, 4); });
  // 100 pixels of length in tiles of 4 make 25; the band of 4 around y 50 covers 48 to 52.
  ASSERT_EQ(draws.size(), 25u);
  for (std::size_t k = 0; k < draws.size(); ++k) {
    const RectF tile = Visible(draws[k]);
    EXPECT_EQ(draws[k].texture, texture.get());
    EXPECT_FLOAT_EQ(tile.width, 4.0f) << "tile " << k;
    EXPECT_FLOAT_EQ(tile.height, 4.0f) << "tile " << k;
    const float left = 10.0f + 4.0f * static_cast<float>(k);
    ExpectPoint(OnScreen(draws[k], {tile.x, tile.y}), {left, 48},
                "top-left of tile " + std::to_string(k));
    ExpectPoint(OnScreen(draws[k], {tile.xMax(), tile.yMax()}), {left + 4, 52},
                "bottom-right of tile " + std::to_string(k));
  }
}

// Whatever its direction, the band starts at the start point and ends at the end point, the
// start lying at its vertical middle (the upper half is the smaller for odd thicknesses).
TEST_F(LinePrimitivesTest, BandRunsFromStartToEndInEveryDirection) {
  // The number of tiles is length over thickness: from {100, 100} to {40, 20} the sides are 60 and
  // 80, the length 100, and thickness 5 gives 20.
  struct Case {
    const char* name;
    Vec2 start, end;
    int thickness;
    std::size_t tiles;
  };
  const Case cases[] = {
      {"right to left", {110, 50}, {10, 50}, 4, 25}, {"straight down", {50, 10}, {50, 90}, 2, 40},
      {"straight up", {50, 90}, {50, 10}, 2, 40},    {"down and left", {100, 100}, {40, 20}, 5, 20},
      {"up and right", {40, 100}, {100, 20}, 5, 20}, {"odd thickness", {10, 50}, {40, 50}, 3, 10},
  };
  for (const Case& c : cases) {
    const auto draws = Repaint([&] { GuiHelper::DrawLine(c.start, c.end, texture, c.thickness); });
    ASSERT_EQ(draws.size(), c.tiles) << c.name;
    // Integer division on purpose: thickness 5 puts the start 2 pixels below the band's top edge,
    // thickness 3 puts it 1 below. The draw's own y counts from that top edge.
    const float middle = static_cast<float>(c.thickness / 2);
    const RectF first = Visible(draws.front());
    const RectF last = Visible(draws.back());
    ExpectPoint(OnScreen(draws.front(), {first.x, middle}), c.start, c.name);
    ExpectPoint(OnScreen(draws.back(), {last.xMax(), middle}), c.end, c.name);
  }
  // Thickness 3: one pixel above the start, two below.
  const auto draws = Repaint([&] { GuiHelper::DrawLine({10, 50}, {40, 50}, texture, 3); });
  const RectF tile = Visible(draws.front());
  ExpectPoint(OnScreen(draws.front(), {tile.x, tile.y}), {10, 49}, "top edge");
  ExpectPoint(OnScreen(draws.front(), {tile.x, tile.yMax()}), {10, 52}, "bottom edge");
}

TEST_F(LinePrimitivesTest, ThicknessBelowTwoDrawsOnePixelTiles) {
  // Zero and negative values must be raised to 1; used as they are, they would give no usable tile
  // size to step along the line. Seven pixels of length then make seven tiles.
  for (int thickness : {1, 0, -3}) {
    const auto draws = Repaint([&] { GuiHelper::DrawLine({0, 20}, {7, 20}, texture, thickness); });
    ASSERT_EQ(draws.size(), 7u) << "thickness " << thickness;
    const RectF tile = Visible(draws.back());
    EXPECT_FLOAT_EQ(tile.width, 1.0f) << "thickness " << thickness;
    EXPECT_FLOAT_EQ(tile.height, 1.0f) << "thickness " << thickness;
  }
  // The form without a thickness is the same as thickness 1.
  EXPECT_EQ(Repaint([&] { GuiHelper::DrawLine({0, 20}, {7, 20}, texture); }).size(), 7u);
}

TEST_F(LinePrimitivesTest, LastTileIsCutAtTheBandsEnd) {
  const auto draws = Repaint([&] { GuiHelper::DrawLine({30, 30}, {40, 30}, texture, 4); });
  // 10 pixels hold two whole tiles of 4 and a rest of 2, which still gets a tile of its own.
  ASSERT_EQ(draws.size(), 3u);
  std::vector<float> widths;
  for (const RecordedDraw& d : draws) widths.push_back(Visible(d).width);
  EXPECT_EQ(widths, (std::vector<float>{4, 4, 2}));
  // The texture keeps its aspect: the cut tile is a whole square clipped, not squeezed.
  EXPECT_FLOAT_EQ(draws.back().dest.width, 4.0f);
}

TEST_F(LinePrimitivesTest, SegmentWithoutLengthDrawsNothing) {
  for (int thickness : {1, 4}) {
    EXPECT_TRUE(Repaint([&] {
                  GuiHelper::DrawLine({30, 30}, {30, 30}, texture, thickness);
                }).empty());
  }
  // With no length there is no direction to turn to, and the early way out must not leave a
  // rotation behind either.
  EXPECT_TRUE(gui.Matrix().IsIdentity());
}

TEST_F(LinePrimitivesTest, StretchedSegmentIsOneBandFromStartToEnd) {
  const auto flat = Repaint([&] { GuiHelper::DrawLineStretched({10, 50}, {110, 50}, texture, 4); });
  ASSERT_EQ(flat.size(), 1u);
  // Half the thickness is taken off y, 50 - 2 = 48, and the whole length is a single rectangle.
  EXPECT_EQ(flat[0].dest, (RectF{10, 48, 100, 4}));

  const auto slanted = Repaint([&] {
    GuiHelper::DrawLineStretched({100, 100}, {40, 20}, texture, 6);
  });
  ASSERT_EQ(slanted.size(), 1u);
  const RectF band = slanted[0].dest;
  // Half of thickness 6 is 3, so the middle of the band's left edge has to land on the start and
  // that of its right edge on the end.
  ExpectPoint(OnScreen(slanted[0], {band.x, band.y + 3}), {100, 100}, "start");
  ExpectPoint(OnScreen(slanted[0], {band.xMax(), band.y + 3}), {40, 20}, "end");
}

// Every form puts back the transform it found (and Drawing the tint), however it turned it.
TEST_F(LinePrimitivesTest, EveryFormLeavesTransformAndTintAsFound) {
  // The forms without length are listed too, because they may leave by another path than the ones
  // that draw.
  const std::vector<std::pair<const char*, std::function<void()>>> forms = {
      {"tiled",
       [&] {
         GuiHelper::DrawLine({10, 20}, {80, 95}, texture, 4);
       }},
      {"tiled, no length",
       [&] {
         GuiHelper::DrawLine({10, 20}, {10, 20}, texture, 4);
       }},
      {"stretched",
       [&] {
         GuiHelper::DrawLineStretched({10, 20}, {-30, 95}, texture, 4);
       }},
      {"stretched, no length",
       [&] {
         GuiHelper::DrawLineStretched({5, 5}, {5, 5}, texture, 2);
       }},
      {"coloured",
       [&] {
         GuiHelper::DrawLine({10, 20}, {80, 5}, ColorRGBA{1, 0, 1, 1}, 3);
       }},
      {"drawing",
       [&] {
         Drawing::DrawLine(Vec2{10, 20}, Vec2{80, 5}, ColorRGBA{0, 0, 1, 1}, 2);
       }},
      {"drawing rect",
       [&] {
         Drawing::DrawLine(RectF{10, 20, 30, 40});
       }},
  };
  const ColorRGBA tint{0.5f, 0.25f, 1.0f, 1.0f};
  for (const auto& [name, form] : forms) {
    Repaint([&] {
      // Starts from a turned matrix and an unusual tint, so a form that reset them to identity and
      // white, instead of restoring what it found, would fail.
      gui.RotateAroundPivot(30.0f, {7, 9});
      gui.SetColor(tint);
      const Affine before = gui.Matrix();
      form();
      EXPECT_EQ(gui.Matrix(), before) << name;
      EXPECT_EQ(gui.Color(), tint) << name;
    });
  }
}

TEST_F(LinePrimitivesTest, ColouredSegmentKeepsOneTextureWhileTheColourStays) {
  const ColorRGBA teal{0.1f, 0.6f, 0.5f, 1.0f};
  // Differs from teal by a millionth in blue, which a float can still tell apart at 0.5; an exact
  // comparison of colours would make a second texture for it.
  const ColorRGBA almostTeal{0.1f, 0.6f, 0.5f + 1e-6f, 1.0f};
  const ColorRGBA plum{0.5f, 0.1f, 0.4f, 1.0f};
  const auto drawIn = [&](ColorRGBA color) {
    return Repaint([&] { GuiHelper::DrawLine({10, 50}, {110, 50}, color, 4); });
  };

  // One stretched draw of a 1x1 texture of the colour that repeats.
  const long before = renderer.TexturesCreated();
  const auto first = drawIn(teal);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].dest, (RectF{10, 48, 100, 4}));
  // Inspected before any other colour is drawn, since a change of colour replaces this texture.
  const auto* pixel = dynamic_cast<const platform::RecordingTexture*>(first[0].texture);
  ASSERT_NE(pixel, nullptr);
  EXPECT_EQ(pixel->Width(), 1);
  EXPECT_EQ(pixel->Height(), 1);
  EXPECT_EQ(pixel->Wrap(), platform::WrapMode::Repeat);
  EXPECT_GE(pixel->Applies(), 1);
  const ColorRGBA stored = pixel->GetPixel(0, 0);
  // Allows one step of an 8-bit channel, as 0.6 and 0.5 may be rounded when the pixel is stored.
  EXPECT_NEAR(stored.g, teal.g, 1.0f / 255.0f);
  EXPECT_NEAR(stored.b, teal.b, 1.0f / 255.0f);

  drawIn(teal);
  drawIn(almostTeal);
  // Counted from before the first draw: that one makes the texture, and the two after it must
  // reuse it.
  EXPECT_EQ(renderer.TexturesCreated() - before, 1);

  // Alternating colours replaces the texture at every call.
  const long alternating = renderer.TexturesCreated();
  // Teal was drawn last, so starting with plum makes each of the four calls a change. Only one
  // colour is remembered, so going back to an earlier one costs a new texture as well.
  for (ColorRGBA color : {plum, teal, plum, teal}) drawIn(color);
  EXPECT_EQ(renderer.TexturesCreated() - alternating, 4);
  EXPECT_EQ(Repaint([&] { GuiHelper::DrawLine({1, 1}, {9, 9}, plum); }).size(), 1u);
}

// The unit square at pointA, scaled and then turned, becomes a band of the given width along
// the segment; a wrong sign of the angle would mirror rising segments.
TEST_F(LinePrimitivesTest, DrawingTurnsAUnitSquareOntoTheSegment) {
  struct Case {
    const char* name;
    Vec2 a, b;
    float width;
  };
  // The cases cover both signs of the slope, a reversed direction and a vertical line, where the
  // horizontal difference is zero.
  const Case cases[] = {
      {"falling", {10, 10}, {40, 50}, 3},
      {"rising", {10, 50}, {40, 10}, 2},
      {"leftwards", {50, 20}, {10, 20}, 1},
      {"straight up", {20, 50}, {20, 10}, 4},
  };
  const ColorRGBA green{0, 1, 0, 1};
  for (const Case& c : cases) {
    const auto draws = Repaint([&] { Drawing::DrawLine(c.a, c.b, green, c.width); });
    ASSERT_EQ(draws.size(), 1u) << c.name;
    const RecordedDraw& d = draws[0];
    // The rectangle stays the unit square at the start point; length, width and angle must all
    // come from the transform.
    EXPECT_EQ(d.dest, (RectF{c.a.x, c.a.y, 1, 1})) << c.name;
    EXPECT_EQ(d.color, green) << c.name;
    ExpectDrawingBand(d, c.a, c.b, c.width, c.name);
  }
}

TEST_F(LinePrimitivesTest, DrawingOverloadsForwardTheirDefaults) {
  const ColorRGBA content{1.0f, 0.5f, 1.0f, 1.0f};
  const ColorRGBA red{1, 0, 0, 1};
  struct Case {
    const char* name;
    std::function<void()> draw;
    Vec2 a, b;
    float width;
    ColorRGBA tint;  // the colour asked for, times the content colour the GUI applies
  };
  // A rectangle stands for its diagonal: {10, 20, 30, 40} runs from {10, 20} to {10 + 30, 20 + 40}
  // = {40, 60}. Forms without a width use 1, and forms without a colour use the GUI's content
  // colour. That colour is then multiplied in once more when drawing, so a green of 0.5 arrives as
  // 0.25.
  const std::vector<Case> cases = {
      {"rect",
       [] {
         Drawing::DrawLine(RectF{10, 20, 30, 40});
       },
       {10, 20},
       {40, 60},
       1,
       content * content},
      {"rect, colour",
       [&] {
         Drawing::DrawLine(RectF{10, 20, 30, 40}, red);
       },
       {10, 20},
       {40, 60},
       1,
       red * content},
      {"rect, width",
       [] {
         Drawing::DrawLine(RectF{10, 20, 30, 40}, 3.0f);
       },
       {10, 20},
       {40, 60},
       3,
       content * content},
      {"rect, colour and width",
       [&] {
         // A negative width and height are kept as they are, so the line runs up and to the left,
         // to {50 - 40, 60 - 10} = {10, 50}.
         Drawing::DrawLine(RectF{50, 60, -40, -10}, red, 2.0f);
       },
       {50, 60},
       {10, 50},
       2,
       red * content},
      {"points",
       [] {
         Drawing::DrawLine(Vec2{5, 5}, Vec2{25, 5});
       },
       {5, 5},
       {25, 5},
       1,
       content * content},
      {"points, colour",
       [&] {
         Drawing::DrawLine(Vec2{5, 5}, Vec2{25, 5}, red);
       },
       {5, 5},
       {25, 5},
       1,
       red * content},
      {"points, width",
       [] {
         Drawing::DrawLine(Vec2{5, 5}, Vec2{25, 5}, 5.0f);
       },
       {5, 5},
       {25, 5},
       5,
       content * content},
  };
  for (const Case& c : cases) {
    const auto draws = Repaint([&] {
      // Set inside the event, before the call, because the forms without a colour read it at the
      // time they are called.
      gui.SetContentColor(content);
      c.draw();
    });
    ASSERT_EQ(draws.size(), 1u) << c.name;
    const RecordedDraw& d = draws[0];
    ExpectDrawingBand(d, c.a, c.b, c.width, c.name);
    EXPECT_EQ(d.color, c.tint) << c.name;
  }
}

TEST_F(LinePrimitivesTest, DrawingMakesItsWhitePixelOnce) {
  // Makes sure the shared pixel exists. The count is taken only after this draw, so the result
  // does not depend on whether another test had already made it.
  Repaint([] { Drawing::DrawLine(Vec2{0, 0}, Vec2{10, 10}); });
  ASSERT_NE(Drawing::lineTex, nullptr);
  const long created = renderer.TexturesCreated();
  const auto draws = Repaint([] { Drawing::DrawLine(Vec2{0, 0}, Vec2{10, 10}); });
  EXPECT_EQ(renderer.TexturesCreated(), created);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, Drawing::lineTex.get());
  // The pixel must be pure white, because the line's colour comes from the tint alone and any
  // other value would darken it.
  EXPECT_EQ(Drawing::lineTex->GetPixel(0, 0), (ColorRGBA{1, 1, 1, 1}));
}

}  // namespace
