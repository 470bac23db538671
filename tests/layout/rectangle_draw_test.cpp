/*
 * Checks how a single rectangle reports the pointer and draws itself, one GUI event at a time.
 * Each test hands a lambda to Event, which empties the renderer's record, opens the event, runs
 * the lambda and closes the event before returning the result. PressAndRelease repeats this for
 * the six events of a click, so a button's answer can be checked event by event. The gate
 * GUIClass::active is global and is closed again after each test, so a test that needs it open
 * opens it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

namespace {

using platform::GuiEventType;
using platform::RecordedDraw;

// The fixture's rectangle covers x 100 to 180 and y 100 to 140, so this point lies within it and
// the next one well outside.
constexpr Vec2 kInside{120, 120};
constexpr Vec2 kOutside{10, 10};

class RectangleDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin.font = platform::RecordingRenderer::MakeFont("text", 10);
    for (const char* name : {"Own", "Other"}) {
      platform::Style style;
      style.name = name;
      skin.customStyles.push_back(style);
    }
    gui.SetSkin(&skin);
    platform::Services services;
    services.renderer = &renderer;
    services.gui = &gui;
    platform::Install(services);

    // Set fills in the computed edges directly, so no parent size and no Calculate call are needed
    // before drawing.
    rect.Set({100, 100, 80, 40});
    rect.style = "Own";
  }
  void TearDown() override {
    GUIClass::active = false;
    // The installed services point at members of this fixture, so they are cleared before those
    // members are destroyed.
    platform::Install({});
  }

  // Runs `draw` in one GUI event; the renderer keeps only that event's draws.
  template <typename Draw>
  auto Event(GuiEventType type, Vec2 pointer, Draw draw) {
    renderer.BeginFrame();
    gui.BeginEvent(type, pointer);
    // The result is kept until the event is closed. It also means that the lambda has to return a
    // value, which is why the drawing lambdas below end with a dummy 0.
    auto reported = draw();
    gui.EndEvent();
    return reported;
  }
  // What `draw` reported in each event of a press and a release inside the rectangle, as
  // the host runs them over two frames.
  template <typename Draw>
  std::vector<bool> PressAndRelease(Draw draw) {
    std::vector<bool> reported;
    for (GuiEventType input : {GuiEventType::MouseDown, GuiEventType::MouseUp}) {
      for (GuiEventType type : {GuiEventType::Layout, input, GuiEventType::Repaint}) {
        reported.push_back(Event(type, kInside, draw));
      }
    }
    return reported;
  }
  std::vector<std::string> RepaintedStyles() const {
    std::vector<std::string> styles;
    for (const platform::DrawnText& text : gui.LastRepaintTexts()) styles.push_back(text.style);
    return styles;
  }

  platform::RecordingRenderer renderer{400, 300};
  // Takes the renderer at construction, so it must stay declared after it.
  platform::Gui gui{renderer};
  platform::Skin skin;
  GUIClass::Rectangle rect;
};

TEST_F(RectangleDrawTest, MouseOverReportsEachEntryOnce) {
  struct Step {
    Vec2 pointer;
    bool expected;
  };
  // The steps share one rectangle, which remembers whether the pointer was over it, so their order
  // matters. At (180, 120) the pointer is on the excluded edge 100 + 80 and counts as having left;
  // (100, 100) is therefore a new entry and reports true, while (179.5, 139.5) is still inside and
  // reports false.
  const Step steps[] = {
      {kInside, true},           {kInside, false}, {kInside, false},
      {kOutside, false},         {kInside, true},  {{180, 120}, false},  // right edge is outside
      {{100, 100}, true},  // top-left corner is inside
      {{179.5f, 139.5f}, false},
  };
  for (const Step& step : steps) {
    const bool over =
        Event(GuiEventType::MouseDrag, step.pointer, [&] { return rect.MouseOver(); });
    EXPECT_EQ(over, step.expected) << step.pointer.x << ", " << step.pointer.y;
  }
}

TEST_F(RectangleDrawTest, ClosedGateMakesButtonsInertButNotForcedOnes) {
  const std::vector<bool> never(6, false);
  // Index 4 is the MouseUp event of the second frame, the one event in which a button reports its
  // click.
  const std::vector<bool> onRelease{false, false, false, false, true, false};

  GUIClass::active = false;
  EXPECT_EQ(PressAndRelease([&] { return rect.DrawButton("Go", "Other"); }), never);
  // Painted as a label in the rectangle's own style, not the one passed.
  EXPECT_EQ(RepaintedStyles(), std::vector<std::string>{"Own"});
  // The gate is still closed here: ForceButton reports the click regardless, where DrawButton just
  // above stayed silent.
  EXPECT_EQ(PressAndRelease([&] { return rect.ForceButton("Go"); }), onRelease);

  GUIClass::active = true;
  EXPECT_EQ(PressAndRelease([&] { return rect.DrawButton("Go", "Other"); }), onRelease);
  EXPECT_EQ(RepaintedStyles(), std::vector<std::string>{"Other"});
  // Without a style argument the button falls back on the rectangle's own style, even with the
  // gate open.
  EXPECT_EQ(PressAndRelease([&] { return rect.DrawButton("Go"); }), onRelease);
  EXPECT_EQ(RepaintedStyles(), std::vector<std::string>{"Own"});
}

TEST_F(RectangleDrawTest, LabelsAndPicturesDrawOnlyInTheRepaintEvent) {
  const platform::TexturePtr picture =
      renderer.CreateTexture(4, 4, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  // Two labels, two pictures and one null picture, so a repaint should leave two texts and two
  // draws of this texture.
  auto drawAll = [&] {
    rect.DrawLabel("caption");
    rect.DrawLabel("caption", "Other");
    rect.DrawPicture(picture);
    rect.DrawPicture(picture, platform::ScaleMode::StretchToFill);
    rect.DrawPicture(nullptr);
    return 0;
  };
  for (GuiEventType type : {GuiEventType::Layout, GuiEventType::MouseDown, GuiEventType::MouseDrag,
                            GuiEventType::MouseUp}) {
    Event(type, kInside, drawAll);
    EXPECT_TRUE(renderer.Draws().empty()) << static_cast<int>(type);
  }
  Event(GuiEventType::Repaint, kInside, drawAll);
  int texts = 0;
  int pictures = 0;
  for (const RecordedDraw& draw : renderer.Draws()) {
    if (draw.kind == RecordedDraw::Kind::Text) ++texts;
    // Comparing the texture pointer keeps any other textured draw out of the count.
    if (draw.kind == RecordedDraw::Kind::Texture && draw.texture == picture.get()) ++pictures;
  }
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(pictures, 2);  // the absent picture draws nothing
  EXPECT_EQ(RepaintedStyles(), (std::vector<std::string>{"Own", "Other"}));
}

TEST_F(RectangleDrawTest, PictureKeepsItsAspectByDefault) {
  const platform::TexturePtr wide =
      renderer.CreateTexture(80, 20, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  auto dest = [&](auto draw) {
    Event(GuiEventType::Repaint, kInside, [&] {
      draw();
      return 0;
    });
    // Only the first record is read, so the picture has to be the first thing the lambda draws.
    return renderer.Draws().at(0).dest;
  };
  const RectF fitted = dest([&] { rect.DrawPicture(wide); });
  const RectF stretched = dest([&] { rect.DrawPicture(wide, platform::ScaleMode::StretchToFill); });
  // An 80 by 20 picture in the 80 by 40 rectangle is limited by its width and keeps its size; the
  // 20 spare pixels are split evenly, which moves the top from 100 to 110.
  EXPECT_EQ(fitted, (RectF{100, 110, 80, 20}));
  EXPECT_EQ(stretched, rect.Get());
}

}  // namespace
