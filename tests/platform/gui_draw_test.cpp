/*
 * Checks what Gui sends to the renderer on repaint: rectangles, texture parts, colours, text and
 * their order. Each test opens an event, issues controls, closes the event, then inspects two
 * separate results. The renderer's recorded draws hold rectangles local to the current group,
 * whereas the Gui's list of repaint texts holds screen rectangles and is published when the
 * repaint ends. Pictures are blank textures whose size alone matters, since texture coordinates
 * are expressed as fractions of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/gui.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

// The tolerance absorbs rounding in scaled sizes and in fractions such as one third; the label
// names the failing case inside a loop.
void ExpectRect(const RectF& actual, const RectF& expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}

class DrawTest : public ::testing::Test {
 protected:
  DrawTest() {
    skin.font = RecordingRenderer::MakeFont("text", 10);
    gui.SetSkin(&skin);
  }
  // Point filtering and the pixel format play no part in the expectations; width and height do.
  TexturePtr Picture(int w, int h) {
    return renderer.CreateTexture(w, h, PixelFormat::RGBA8, FilterMode::Point);
  }

  RecordingRenderer renderer{800, 600};
  Gui gui{renderer};
  Skin skin;
};

TEST_F(DrawTest, NothingIsDrawnOutsideTheRepaintEvent) {
  Style style;
  style.normal.background = Picture(3, 3);
  TexturePtr picture = Picture(2, 2);
  // The pointer at (5, 5) lies inside the controls, so even the events that press or release over
  // them must leave the renderer untouched.
  for (GuiEventType type : {GuiEventType::Layout, GuiEventType::MouseDown, GuiEventType::MouseDrag,
                            GuiEventType::MouseUp, GuiEventType::KeyDown}) {
    gui.BeginEvent(type, {5, 5});
    gui.Label({0, 0, 50, 20}, "label", style);
    gui.Button({0, 0, 50, 20}, "button", style);
    gui.TextField({0, 0, 50, 20}, "field", style);
    gui.DrawTexture({0, 0, 50, 20}, *picture);
    gui.EndEvent();
    EXPECT_TRUE(renderer.Draws().empty()) << static_cast<int>(type);
  }
}

TEST_F(DrawTest, LabelDrawsBackgroundThenPaddedTextAndRecordsItOnTheScreen) {
  Style style;
  style.name = "Panel";
  style.normal.background = Picture(1, 1);
  style.normal.textColor = {1, 0.5f, 1, 1};
  style.padding = {2, 4, 1, 3};
  style.alignment = TextAnchor::MiddleRight;
  style.wordWrap = true;
  gui.BeginEvent(GuiEventType::Repaint, {});
  gui.SetColor({0.5f, 1, 1, 1});
  gui.SetContentColor({1, 1, 0.5f, 1});
  gui.BeginGroup({100, 50, 300, 300});
  gui.Label({10, 20, 60, 30}, "Hi", style);
  gui.Label({10, 60, 60, 30}, "", style);  // a panel: background only, no text recorded
  gui.EndGroup();
  gui.EndEvent();

  const std::vector<RecordedDraw>& draws = renderer.Draws();
  // Two backgrounds and one text: the empty label still paints its background but adds no text
  // draw.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].kind, RecordedDraw::Kind::Texture);
  ExpectRect(draws[0].dest, {10, 20, 60, 30});
  EXPECT_EQ(draws[0].color, (ColorRGBA{0.5f, 1, 1, 1}));  // the content colour spares it
  const RecordedDraw& text = draws[1];
  EXPECT_EQ(text.kind, RecordedDraw::Kind::Text);
  EXPECT_EQ(text.text, "Hi");
  EXPECT_EQ(text.fontName, "text");
  // Padding is given as left, right, top, bottom: x 10 + 2, y 20 + 1, width 60 - 2 - 4, height 30
  // - 1 - 3. The group's origin is not included, because draws stay in group coordinates.
  ExpectRect(text.dest, {12, 21, 54, 26});
  EXPECT_EQ(text.anchor, TextAnchor::MiddleRight);
  EXPECT_TRUE(text.wordWrap);
  // Text multiplies three colours channel by channel: the style's text colour, the general colour
  // and the content colour. Each of them halves a different channel, so leaving one out would
  // show.
  EXPECT_EQ(text.color, (ColorRGBA{0.5f, 0.5f, 0.5f, 1}));

  ASSERT_EQ(gui.LastRepaintTexts().size(), 1u);
  const DrawnText& drawn = gui.LastRepaintTexts()[0];
  EXPECT_EQ(drawn.text, "Hi");
  EXPECT_EQ(drawn.style, "Panel");
  // The recorded rectangle is the whole label, without padding, moved by the group origin: 10 +
  // 100 and 20 + 50.
  ExpectRect(drawn.rect, {110, 70, 60, 30});
}

TEST_F(DrawTest, LastRepaintTextsHoldTheLastCompletedRepaint) {
  Style style;
  // Expects exactly one text from an earlier repaint, so a one-label repaint must be completed
  // before this is called.
  auto frame = [&](const char* text) {
    gui.BeginEvent(GuiEventType::Layout, {});
    gui.Label({0, 0, 10, 10}, text, style);
    gui.EndEvent();
    EXPECT_EQ(gui.LastRepaintTexts().size(), 1u) << "kept through the layout event";
    gui.BeginEvent(GuiEventType::Repaint, {});
    gui.Label({0, 0, 10, 10}, text, style);
    gui.Button({0, 20, 10, 10}, "button", style);
    // Two texts have been issued by now, but the old list of one stays readable until EndEvent
    // replaces it.
    EXPECT_EQ(gui.LastRepaintTexts().size(), 1u) << "kept until the repaint completes";
    gui.EndEvent();
  };
  gui.BeginEvent(GuiEventType::Repaint, {});
  gui.Label({0, 0, 10, 10}, "first", style);
  gui.EndEvent();
  frame("second");
  ASSERT_EQ(gui.LastRepaintTexts().size(), 2u);
  EXPECT_EQ(gui.LastRepaintTexts()[0].text, "second");
  EXPECT_EQ(gui.LastRepaintTexts()[1].text, "button");
}

TEST_F(DrawTest, TextFullyOutsideTheGroupIsNeitherDrawnNorRecorded) {
  Style style;
  gui.BeginEvent(GuiEventType::Repaint, {});
  gui.BeginGroup({0, 0, 100, 100});
  // The label starts at local x 150, past the group's right edge at 100, so nothing of it can be
  // visible.
  gui.Label({150, 10, 20, 10}, "away", style);
  gui.EndGroup();
  gui.EndEvent();
  EXPECT_TRUE(renderer.Draws().empty());
  EXPECT_TRUE(gui.LastRepaintTexts().empty());
}

TEST_F(DrawTest, ScaleModesPlacePictureAndPart) {
  struct Case {
    const char* name;
    int w, h;
    ScaleMode mode;
    RectF dest, uv;
  };
  const RectF square{10, 10, 100, 100};
  // Cropping fills the square and narrows the texture part: a 200 x 100 picture shows half its
  // width, starting at a quarter. Fitting keeps the whole picture and shrinks the target: the same
  // picture becomes 100 x 50, centred at y 10 + (100 - 50) / 2 = 35. The 50 x 200 picture works
  // the same way on the other axis, with 25 wide starting at x 10 + 37.5.
  const Case cases[] = {
      {"stretch", 200, 100, ScaleMode::StretchToFill, square, {0, 0, 1, 1}},
      {"crop wide", 200, 100, ScaleMode::ScaleAndCrop, square, {0.25f, 0, 0.5f, 1}},
      {"crop tall", 50, 200, ScaleMode::ScaleAndCrop, square, {0, 0.375f, 1, 0.25f}},
      {"fit wide", 200, 100, ScaleMode::ScaleToFit, {10, 35, 100, 50}, {0, 0, 1, 1}},
      {"fit tall", 50, 200, ScaleMode::ScaleToFit, {47.5f, 10, 25, 100}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    TexturePtr picture = Picture(c.w, c.h);
    // Leaves just this case's draw in the record, so the count of one and index 0 refer to it.
    renderer.ClearRecord();
    gui.BeginEvent(GuiEventType::Repaint, {});
    gui.SetColor({1, 0.5f, 1, 1});
    gui.SetContentColor({0.5f, 1, 1, 1});
    gui.DrawTexture(square, *picture, c.mode);
    gui.EndEvent();
    ASSERT_EQ(renderer.Draws().size(), 1u) << c.name;
    ExpectRect(renderer.Draws()[0].dest, c.dest, c.name);
    ExpectRect(renderer.Draws()[0].uv, c.uv, c.name);
    // A picture drawn as content takes both the general and the content colour, unlike a style
    // background, which ignores the content colour.
    EXPECT_EQ(renderer.Draws()[0].color, (ColorRGBA{0.5f, 0.5f, 1, 1})) << c.name;
  }
}

TEST_F(DrawTest, EmptyPictureOrRectangleDrawsNothing) {
  TexturePtr empty = Picture(0, 0);
  TexturePtr picture = Picture(4, 4);
  gui.BeginEvent(GuiEventType::Repaint, {});
  // The scaling modes work with aspect ratios, which a picture or target of zero size does not
  // have. A negative height counts as empty too and must not turn into a flipped picture.
  for (ScaleMode mode :
       {ScaleMode::StretchToFill, ScaleMode::ScaleAndCrop, ScaleMode::ScaleToFit}) {
    gui.DrawTexture({0, 0, 10, 10}, *empty, mode);
    gui.DrawTexture({0, 0, 0, 10}, *picture, mode);
    gui.DrawTexture({0, 0, 10, -5}, *picture, mode);
  }
  gui.EndEvent();
  EXPECT_TRUE(renderer.Draws().empty());
}

// One expected slicing. Entries of dest and uv at the same index describe the same piece, listed
// in draw order: row by row from the top, each row from left to right. The border is given as
// left, right, top, bottom.
struct SliceCase {
  const char* name;
  int pictureW, pictureH;
  RectOffset border;
  RectF rect;
  std::vector<RectF> dest;
  std::vector<RectF> uv;
};

TEST_F(DrawTest, BackgroundIsNineSlicedByTheStyleBorder) {
  const float third = 1.0f / 3.0f;
  // In the first case the 10-wide borders leave 100 - 20 = 80 by 50 - 20 = 30 for the centre. In
  // the narrow case borders of 5 + 5 share a width of 6, so each is drawn 3 wide but still shows
  // its full quarter of the picture. In the last, borders of 8 + 8 are cut to 5 + 5 of a 10-wide
  // picture; no source is left for the middle, so x 5 to 35 stays unpainted.
  const SliceCase cases[] = {
      {"corners keep their size",
       30,
       30,
       {10, 10, 10, 10},
       {0, 0, 100, 50},
       {{0, 0, 10, 10},
        {10, 0, 80, 10},
        {90, 0, 10, 10},
        {0, 10, 10, 30},
        {10, 10, 80, 30},
        {90, 10, 10, 30},
        {0, 40, 10, 10},
        {10, 40, 80, 10},
        {90, 40, 10, 10}},
       {{0, 0, third, third},
        {third, 0, third, third},
        {2 * third, 0, third, third},
        {0, third, third, third},
        {third, third, third, third},
        {2 * third, third, third, third},
        {0, 2 * third, third, third},
        {third, 2 * third, third, third},
        {2 * third, 2 * third, third, third}}},
      {"no border: one piece", 8, 8, {}, {5, 5, 20, 20}, {{5, 5, 20, 20}}, {{0, 0, 1, 1}}},
      {"left and right only",
       20,
       10,
       {5, 5, 0, 0},
       {0, 0, 40, 10},
       {{0, 0, 5, 10}, {5, 0, 30, 10}, {35, 0, 5, 10}},
       {{0, 0, 0.25f, 1}, {0.25f, 0, 0.5f, 1}, {0.75f, 0, 0.25f, 1}}},
      // Narrower than both borders: they share the width, the middle column goes.
      {"rect narrower than borders",
       20,
       10,
       {5, 5, 0, 0},
       {0, 0, 6, 10},
       {{0, 0, 3, 10}, {3, 0, 3, 10}},
       {{0, 0, 0.25f, 1}, {0.75f, 0, 0.25f, 1}}},
      // Borders larger than the picture are cut to it: no negative part is ever asked for.
      {"border larger than picture",
       10,
       10,
       {8, 8, 0, 0},
       {0, 0, 40, 10},
       {{0, 0, 5, 10}, {35, 0, 5, 10}},
       {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}}},
  };
  for (const SliceCase& c : cases) {
    Style style;
    style.normal.background = Picture(c.pictureW, c.pictureH);
    style.border = c.border;
    renderer.ClearRecord();
    gui.BeginEvent(GuiEventType::Repaint, {});
    // The empty caption keeps text out of the record, so the draws counted below are slices alone.
    gui.Label(c.rect, "", style);
    gui.EndEvent();
    // Must stop the test on a mismatch, because the loop below indexes the draws by the expected
    // count.
    ASSERT_EQ(renderer.Draws().size(), c.dest.size()) << c.name;
    for (std::size_t i = 0; i < c.dest.size(); ++i) {
      ExpectRect(renderer.Draws()[i].dest, c.dest[i], c.name);
      ExpectRect(renderer.Draws()[i].uv, c.uv[i], c.name);
    }
  }
}

// A badge twice its picture's height draws its border and padding twice as large, so the icon
// in the border keeps its shape and the text keeps clear of it.
TEST_F(DrawTest, ScaledBorderFollowsTheDrawnHeight) {
  Style style;
  style.normal.background = Picture(40, 20);
  style.border = {10, 4, 4, 4};
  style.padding = {12, 2, 1, 3};
  style.scaleBorder = true;
  style.alignment = TextAnchor::MiddleRight;
  gui.BeginEvent(GuiEventType::Repaint, {});
  gui.Label({0, 0, 100, 40}, "9", style);
  gui.EndEvent();
  // Nine slices followed by the text, so index 8 is the bottom-right corner and index 9 the
  // caption.
  ASSERT_EQ(renderer.Draws().size(), 10u);
  // The scale is 40 / 20 = 2, so the left border of 10 becomes 20 and the top border of 4 becomes
  // 8. The texture part is not scaled: 10 / 40 and 4 / 20.
  ExpectRect(renderer.Draws()[0].dest, {0, 0, 20, 8}, "top-left corner");
  ExpectRect(renderer.Draws()[0].uv, {0, 0, 0.25f, 0.2f}, "top-left corner");
  ExpectRect(renderer.Draws()[8].dest, {92, 32, 8, 8}, "bottom-right corner");
  // The doubled padding is 24, 4, 2, 6, which leaves 100 - 24 - 4 = 72 by 40 - 2 - 6 = 32.
  ExpectRect(renderer.Draws()[9].dest, {24, 2, 72, 32}, "text area");
  // The free function must agree with what Label draws, so callers can rely on it to locate the
  // text.
  ExpectRect(TextArea(style, {0, 0, 100, 40}), {24, 2, 72, 32}, "text area");
  // Without the flag, or without a picture, the border and padding are drawn as authored.
  style.scaleBorder = false;
  EXPECT_EQ(BorderScale(style, 40.0f), 1.0f);
  style.scaleBorder = true;
  style.normal.background = nullptr;
  EXPECT_EQ(BorderScale(style, 40.0f), 1.0f);
}

TEST_F(DrawTest, HoverWithoutPictureShowsTheNormalOne) {
  Style style;
  style.normal.background = Picture(1, 1);
  style.hover.textColor = {1, 0, 0, 1};
  // The pointer lies within the label, which selects the hover state. Its missing background falls
  // back to the normal one, while its text colour still applies.
  gui.BeginEvent(GuiEventType::Repaint, {5, 5});
  gui.Label({0, 0, 20, 20}, "x", style);
  gui.EndEvent();
  ASSERT_EQ(renderer.Draws().size(), 2u);
  EXPECT_EQ(renderer.Draws()[0].texture, style.normal.background.get());
  EXPECT_EQ(renderer.Draws()[1].color, (ColorRGBA{1, 0, 0, 1}));
}

}  // namespace
}  // namespace platform
