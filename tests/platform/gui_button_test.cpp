/*
 * Drives Gui buttons and a text field through simulated frames and checks clicks, focus and the
 * background shown. The GUI is immediate mode: a control exists just while its call runs, so the
 * same draw callback is run for the layout, input and repaint events of a frame. What is pressed
 * or focused lives in the Gui between frames, which makes the order of frames within a test
 * significant. Clicks are read from the input event, while appearance is read from the draws
 * recorded in the repaint.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "platform/gui/gui.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

constexpr RectF kButton{100, 100, 80, 40};
constexpr Vec2 kInside{120, 120};
constexpr Vec2 kOutside{10, 10};

class ButtonTest : public ::testing::Test {
 protected:
  // One frame as the host runs it: layout, one input event, repaint. Answers what `draw`
  // reported in the input event; the renderer keeps only this frame's draws.
  template <typename Draw>
  auto Frame(GuiEventType input, Vec2 pointer, Draw draw) {
    // Starting a new renderer frame drops the earlier draws, so Background cannot pick up a
    // texture from a previous frame.
    renderer.BeginFrame();
    Run(GuiEventType::Layout, pointer, draw);
    // Just this pass's answer is kept; what the callback returns during layout and repaint is
    // discarded.
    auto reported = Run(input, pointer, draw);
    Run(GuiEventType::Repaint, pointer, draw);
    return reported;
  }
  template <typename Draw>
  auto Run(GuiEventType type, Vec2 pointer, Draw draw) {
    gui.BeginEvent(type, pointer);
    auto reported = draw();
    gui.EndEvent();
    return reported;
  }
  bool One() { return gui.Button(kButton, "OK", style); }
  // The background drawn in the last repaint.
  const Texture* Background() const {
    // A control paints its background before its text, so the first texture draw is the
    // background. Null means that no background was drawn.
    for (const RecordedDraw& draw : renderer.Draws()) {
      if (draw.kind == RecordedDraw::Kind::Texture) return draw.texture;
    }
    return nullptr;
  }

  // Declared before gui, which is constructed from it; members are initialised in declaration
  // order.
  RecordingRenderer renderer{400, 300};
  Gui gui{renderer};
  Style style;
  Skin skin;

  void SetUp() override {
    skin.font = RecordingRenderer::MakeFont("text", 10);
    gui.SetSkin(&skin);
  }
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseAreBothInside) {
  struct Case {
    const char* name;
    Vec2 down;
    std::optional<Vec2> drag;
    Vec2 up;
    bool clicked;
  };
  // The button spans x 100 to 180 and y 100 to 140. The right edge is exclusive, so the release at
  // x 180 in the last case misses and gives no click.
  const Case cases[] = {
      {"inside, released inside", kInside, {}, kInside, true},
      {"inside, released outside", kInside, {}, kOutside, false},
      {"began outside, released inside", kOutside, {}, kInside, false},
      {"dragged out and back in", kInside, kOutside, kInside, true},
      {"left edge in, right edge out", {100, 100}, {}, {180, 120}, false},
  };
  // The cases share one Gui, so each must end with a release; otherwise its press would still be
  // held when the next case begins.
  for (const Case& c : cases) {
    auto one = [&] { return One(); };
    EXPECT_FALSE(Frame(GuiEventType::MouseDown, c.down, one)) << c.name;
    if (c.drag) {
      EXPECT_FALSE(Frame(GuiEventType::MouseDrag, *c.drag, one)) << c.name;
    }
    EXPECT_EQ(Frame(GuiEventType::MouseUp, c.up, one), c.clicked) << c.name;
  }
}

TEST_F(ButtonTest, ReleaseWithoutPressAndSecondReleaseDoNotClick) {
  auto one = [&] { return One(); };
  EXPECT_FALSE(Frame(GuiEventType::MouseUp, kInside, one));
  Frame(GuiEventType::MouseDown, kInside, one);
  EXPECT_TRUE(Frame(GuiEventType::MouseUp, kInside, one));
  // The previous release ended the press, so a further release at the same place has nothing to
  // complete.
  EXPECT_FALSE(Frame(GuiEventType::MouseUp, kInside, one));
}

TEST_F(ButtonTest, OnlyOneControlIsPressedAtATime) {
  const RectF a{0, 0, 100, 50};
  const RectF b{50, 0, 100, 50};  // overlaps a between x 50 and 100
  auto two = [&] {
    // Braced initialisers are evaluated left to right, so A is met before B in every event.
    return std::array<bool, 2>{gui.Button(a, "A", style), gui.Button(b, "B", style)};
  };
  using Clicks = std::array<bool, 2>;
  // A press in the overlap goes to the control met first.
  Frame(GuiEventType::MouseDown, {75, 25}, two);
  // Both rectangles contain (75, 25), yet just A reports: it took the press, and B must not take
  // it as well.
  EXPECT_EQ(Frame(GuiEventType::MouseUp, {75, 25}, two), (Clicks{true, false}));
  // Pressed on A, released on B only: neither.
  Frame(GuiEventType::MouseDown, {25, 25}, two);
  // x 25 lies in A alone and x 125 in B alone, so the press and the release belong to different
  // controls.
  EXPECT_EQ(Frame(GuiEventType::MouseUp, {125, 25}, two), (Clicks{false, false}));
  // A second press whose first never ended replaces it.
  Frame(GuiEventType::MouseDown, {25, 25}, two);
  Frame(GuiEventType::MouseDown, {125, 25}, two);
  // The release point lies in both rectangles. B alone clicks because the second press, at x 125,
  // moved the hold from A to B.
  EXPECT_EQ(Frame(GuiEventType::MouseUp, {75, 25}, two), (Clicks{false, true}));
}

TEST_F(ButtonTest, PressDoesNotPassToAnotherControlThatTakesItsPlaceInTheOrder) {
  // The screen changes between press and release: another button is now first in the order
  // and also lies under the pointer.
  Frame(GuiEventType::MouseDown, {10, 10}, [&] { return gui.Button({0, 0, 50, 50}, "A", style); });
  // Both buttons are the first control of their event, so position in the call order alone must
  // not identify the pressed one. Here the rectangle and the caption differ as well.
  EXPECT_FALSE(Frame(GuiEventType::MouseUp, {10, 10}, [&] {
    return gui.Button({0, 0, 60, 60}, "other", style);
  }));
}

TEST_F(ButtonTest, DrawsActiveWhilePressedInsideHoverWhenInsideElseNormal) {
  // Three separate textures are needed because the states are told apart by texture pointer, not
  // by picture content.
  style.normal.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  style.hover.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  style.active.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  auto one = [&] { return One(); };
  struct Case {
    const char* name;
    GuiEventType input;
    Vec2 pointer;
    const Texture* shown;
  };
  // The rows form one continuous gesture and depend on their order: "dragged out" and "back in"
  // rely on the press made two rows or fewer earlier. In the last row the release is handled
  // before that frame's repaint, so hover shows at once instead of active.
  const Case cases[] = {
      {"resting outside", GuiEventType::MouseDrag, kOutside, style.normal.background.get()},
      {"resting inside", GuiEventType::MouseDrag, kInside, style.hover.background.get()},
      {"pressed inside", GuiEventType::MouseDown, kInside, style.active.background.get()},
      {"pressed, dragged out", GuiEventType::MouseDrag, kOutside, style.normal.background.get()},
      {"pressed, back in", GuiEventType::MouseDrag, kInside, style.active.background.get()},
      {"released", GuiEventType::MouseUp, kInside, style.hover.background.get()},
  };
  for (const Case& c : cases) {
    Frame(c.input, c.pointer, one);
    EXPECT_EQ(Background(), c.shown) << c.name;
  }
}

TEST_F(ButtonTest, HitTestUsesGroupCoordinatesAndTheGroupClip) {
  // The button reaches past the right edge of its group; that part is cut away and cannot
  // be pressed.
  auto grouped = [&] {
    gui.BeginGroup({100, 100, 100, 100});
    const bool clicked = gui.Button({80, 0, 50, 50}, "edge", style);
    gui.EndGroup();
    return clicked;
  };
  // The group covers screen x 100 to 200 and the button, at local x 80 to 130, screen x 180 to
  // 230. The point x 210 is inside the button but beyond the clip, while x 190 is local x 90 and
  // inside both.
  Frame(GuiEventType::MouseDown, {210, 120}, grouped);
  EXPECT_FALSE(Frame(GuiEventType::MouseUp, {210, 120}, grouped));
  Frame(GuiEventType::MouseDown, {190, 120}, grouped);
  EXPECT_TRUE(Frame(GuiEventType::MouseUp, {190, 120}, grouped));
}

TEST_F(ButtonTest, TextFieldTakesFocusOnPressKeepsItsTextAndLosesFocusOnClear) {
  style.normal.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  style.active.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  auto field = [&] { return gui.TextField(kButton, "name", style); };
  auto shown = [&] { return Background(); };
  EXPECT_EQ(Frame(GuiEventType::MouseDown, kInside, field), "name");
  // Releasing outside does not take the focus away, unlike the press outside at the end of this
  // test.
  Frame(GuiEventType::MouseUp, kOutside, field);
  EXPECT_EQ(shown(), style.active.background.get());  // focused, pointer away
  gui.ClearFocus();
  // ClearFocus draws nothing itself; this frame supplies the repaint in which the change becomes
  // visible. The drag event is used because it neither presses nor releases.
  Frame(GuiEventType::MouseDrag, kOutside, field);
  EXPECT_EQ(shown(), style.normal.background.get());
  Frame(GuiEventType::MouseDown, kInside, field);
  Frame(GuiEventType::MouseDown, kOutside, field);  // a press elsewhere drops the focus
  EXPECT_EQ(shown(), style.normal.background.get());
}

}  // namespace
}  // namespace platform
