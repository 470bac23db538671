#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

void ExpectRect(const RectF& actual, const RectF& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Font size 10: every character 6 wide, a line 10 high.
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    text.name = "Text";
    text.font = RecordingRenderer::MakeFont("text", 10);
  }
  void Event(GuiEventType type, const std::function<void()>& draw, Vec2 pointer = {}) {
    gui.BeginEvent(type, pointer);
    draw();
    gui.EndEvent();
  }
  void Frame(const std::function<void()>& draw) {
    Event(GuiEventType::Layout, draw);
    Event(GuiEventType::Repaint, draw);
  }
  RectF TextRect(const std::string& caption) const {
    for (const DrawnText& drawn : gui.LastRepaintTexts()) {
      if (drawn.text == caption) return drawn.rect;
    }
    ADD_FAILURE() << "not drawn: " << caption;
    return {};
  }

  RecordingRenderer renderer{800, 600};
  Gui gui{renderer};
  Style text;
};

// The message window's text area: a block as high as the area, a row as wide, flexible space
// all round the label.
void CentredMessage(Gui& gui, const RectF& area, const std::string& message, const Style& style) {
  gui.BeginGroup(area);
  gui.BeginVertical(LayoutOptions::Height(area.height).Expand(false, false));
  gui.FlexibleSpace();
  gui.BeginHorizontal(LayoutOptions::Width(area.width));
  gui.FlexibleSpace();
  gui.LayoutLabel(message, style);
  gui.FlexibleSpace();
  gui.EndHorizontal();
  gui.FlexibleSpace();
  gui.EndVertical();
  gui.EndGroup();
}

TEST_F(LayoutTest, FlexibleSpaceCentresALabelInAFixedBlock) {
  text.padding = {2, 2, 1, 1};
  const RectF area{100, 50, 300, 200};
  auto draw = [&] { CentredMessage(gui, area, "Hello", text); };
  for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first one's tree
    renderer.ClearRecord();
    Frame(draw);
    // 30 x 10 of text, 34 x 12 with the padding, centred in 300 x 200.
    ExpectRect(TextRect("Hello"), {233, 144, 34, 12}, "frame " + std::to_string(frame));
    ASSERT_EQ(renderer.Draws().size(), 1u);
    ExpectRect(renderer.Draws()[0].dest, {135, 95, 30, 10});
  }
}

TEST_F(LayoutTest, WrappedLabelNarrowsToItsRowAndGrowsDown) {
  text.wordWrap = true;
  auto draw = [&] {
    CentredMessage(gui, {0, 0, 100, 100}, "aaaa bbbb cccc dddd", text);  // 114 wide in a line
  };
  Frame(draw);
  // Wrapped at 100: "aaaa bbbb cccc" and "dddd".
  ExpectRect(TextRect("aaaa bbbb cccc dddd"), {0, 40, 100, 20});
}

TEST_F(LayoutTest, MultiLineTextIsMeasuredLineByLine) {
  auto draw = [&] { CentredMessage(gui, {0, 0, 200, 100}, "ab\n\nabcd", text); };
  Frame(draw);
  ExpectRect(TextRect("ab\n\nabcd"), {88, 35, 24, 30});
}

TEST_F(LayoutTest, SpaceAndFixedSizesTakeTheirRoom) {
  auto draw = [&] {
    gui.BeginVertical();
    gui.Space(15);
    gui.BeginHorizontal();
    gui.Space(7);
    gui.LayoutLabel("ab", text, LayoutOptions::Fixed(50, 20));
    gui.LayoutLabel("cd", text, LayoutOptions{}.Expand(false, false));
    gui.EndHorizontal();
    gui.EndVertical();
  };
  Frame(draw);
  ExpectRect(TextRect("ab"), {7, 15, 50, 20});
  ExpectRect(TextRect("cd"), {57, 15, 12, 10});
}

TEST_F(LayoutTest, ExpandingLabelsShareWhatIsLeftWhenThereIsNoFlexibleSpace) {
  auto draw = [&] {
    gui.BeginHorizontal(LayoutOptions::Width(100));
    gui.LayoutLabel("ab", text);  // labels expand by default
    gui.LayoutLabel("abcd", text, LayoutOptions{}.Expand(false, false));
    gui.LayoutLabel("cd", text);
    gui.EndHorizontal();
  };
  Frame(draw);
  // 100 - (12 + 24 + 12) = 52 left, 26 to each expanding label.
  ExpectRect(TextRect("ab"), {0, 0, 38, 10});
  ExpectRect(TextRect("abcd"), {38, 0, 24, 10});
  ExpectRect(TextRect("cd"), {62, 0, 38, 10});
}

class ScrollTest : public LayoutTest {
 protected:
  // The help window's text: a fixed, non-expanding view over a block of centred paragraphs.
  Vec2 Help(Vec2 scroll, const std::vector<std::string>& paragraphs) {
    gui.BeginGroup(kArea);
    scroll = gui.BeginScrollView(
        scroll, false, false, LayoutOptions::Fixed(kArea.width, kArea.height).Expand(false, false));
    gui.BeginVertical();
    gui.FlexibleSpace();
    for (const std::string& paragraph : paragraphs) {
      gui.BeginHorizontal();
      gui.FlexibleSpace();
      gui.LayoutLabel(paragraph, text, LayoutOptions{}.Expand(false, false));
      gui.FlexibleSpace();
      gui.EndHorizontal();
    }
    gui.FlexibleSpace();
    gui.EndVertical();
    gui.EndScrollView();
    gui.EndGroup();
    return scroll;
  }
  // Answers the scroll position the repaint event gave back.
  Vec2 HelpFrame(Vec2 scroll, const std::vector<std::string>& paragraphs) {
    Event(GuiEventType::Layout, [&] { Help(scroll, paragraphs); });
    Vec2 result;
    Event(GuiEventType::Repaint, [&] { result = Help(scroll, paragraphs); });
    return result;
  }

  static constexpr RectF kArea{50, 60, 200, 100};
};

TEST_F(ScrollTest, ShortTextIsCentredBothWaysInTheView) {
  text.wordWrap = true;
  const Vec2 scroll = HelpFrame({0, 30}, {"one", "three"});
  EXPECT_EQ(scroll, (Vec2{0, 0})) << "nothing to scroll";
  ExpectRect(TextRect("one"), {50 + 91, 60 + 40, 18, 10});
  ExpectRect(TextRect("three"), {50 + 85, 60 + 50, 30, 10});
}

TEST_F(ScrollTest, LongParagraphWrapsToTheViewWidth) {
  text.wordWrap = true;
  HelpFrame({}, {"aaaaa bbbbb ccccc ddddd eeeee fffff"});  // 210 wide in one line
  ExpectRect(TextRect("aaaaa bbbbb ccccc ddddd eeeee fffff"), {50, 60 + 40, 200, 20});
}

TEST_F(ScrollTest, ScrollPositionIsClampedToTheContent) {
  const std::vector<std::string> twelve(12, "line");  // 120 high in a view of 100
  struct Case {
    Vec2 asked;
    Vec2 given;
  };
  const Case cases[] = {
      {{0, 5}, {0, 5}},
      {{0, 500}, {0, 20}},
      {{30, -8}, {0, 0}},
      {{NAN, INFINITY}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HelpFrame(c.asked, twelve), c.given) << c.asked.x << ", " << c.asked.y;
  }
}

TEST_F(ScrollTest, ContentMovesByTheScrollAndIsClippedToTheView) {
  const std::vector<std::string> twelve(12, "line");
  HelpFrame({0, 15}, twelve);
  // Lines lie at content y 0, 10, ... 110; the view shows y 15 to 115.
  ASSERT_EQ(gui.LastRepaintTexts().size(), 11u) << "the first line lies wholly above the view";
  ExpectRect(gui.LastRepaintTexts()[0].rect, {50 + 88, 60 - 15 + 10, 24, 10});
  const RecordedDraw& first = renderer.Draws()[0];
  ExpectRect(first.dest, {88, 10, 24, 10});
  ExpectRect(first.clip, {0, 15, 200, 100});  // the view, in the content's coordinates
}

TEST_F(LayoutTest, LaterEventsWithoutTheirLayoutGetNothingAndDoNotCrash) {
  // A repaint with no layout event before it in its frame.
  Event(GuiEventType::Repaint, [&] { CentredMessage(gui, {0, 0, 100, 100}, "lost", text); });
  EXPECT_TRUE(gui.LastRepaintTexts().empty());

  // A block that shows up only after the layout event (a window opened by a press) gets no
  // rectangles, and the block recorded after it still gets its own.
  bool open = false;
  auto draw = [&] {
    if (open) CentredMessage(gui, {0, 0, 100, 100}, "new", text);  // same size, another place
    CentredMessage(gui, {400, 0, 100, 100}, "kept", text);
    if (open) gui.LayoutButton("loose", text);
  };
  Event(GuiEventType::Layout, draw);
  open = true;
  Event(GuiEventType::MouseUp, draw);
  Event(GuiEventType::Repaint, draw);
  ASSERT_EQ(gui.LastRepaintTexts().size(), 1u);
  EXPECT_EQ(gui.LastRepaintTexts()[0].text, "kept");
}

TEST_F(LayoutTest, ExtraOrMissingCallsInsideABlockStayInsideIt) {
  bool extra = false;
  auto draw = [&] {
    gui.BeginVertical();
    gui.BeginHorizontal();
    gui.LayoutLabel("a", text);
    if (extra) gui.LayoutLabel("surplus", text);
    gui.EndHorizontal();
    gui.LayoutLabel("b", text);
    gui.EndVertical();
  };
  Event(GuiEventType::Layout, draw);
  extra = true;
  Event(GuiEventType::Repaint, draw);
  ASSERT_EQ(gui.LastRepaintTexts().size(), 2u);
  EXPECT_EQ(gui.LastRepaintTexts()[1].text, "b");
  ExpectRect(gui.LastRepaintTexts()[1].rect, {0, 10, 800, 10});
}

TEST_F(LayoutTest, LayoutButtonClicksWithTheLaidOutRectangle) {
  bool clicked = false;
  auto draw = [&] {
    gui.BeginVertical();
    gui.Space(100);
    clicked = gui.LayoutButton("Go", text, LayoutOptions::Fixed(50, 20));
    gui.EndVertical();
  };
  auto frame = [&](GuiEventType input, Vec2 pointer) {
    Event(GuiEventType::Layout, draw, pointer);
    Event(input, draw, pointer);
    const bool reported = clicked;
    Event(GuiEventType::Repaint, draw, pointer);
    return reported;
  };
  frame(GuiEventType::MouseDown, {10, 110});
  EXPECT_TRUE(frame(GuiEventType::MouseUp, {10, 110}));
  frame(GuiEventType::MouseDown, {10, 90});
  EXPECT_FALSE(frame(GuiEventType::MouseUp, {10, 90}));
}

}  // namespace
}  // namespace platform
