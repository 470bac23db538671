/*
 * Drives a two-option radio group through simulated GUI events and checks what it returns, draws
 * and plays. The fixture installs a recording renderer and hands the audio manager a silent
 * effects player, so looks are judged by the texts of the last repaint and clicks by the player's
 * call log. DrawIn wraps one draw in one event; PressAndRelease chains six of them and feeds each
 * returned choice into the next. The gate, the sound flag and the installed services are global,
 * so the fixture saves them and puts them back after each test.
 */
#include "layout/radio_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/audio_manager.h"
#include "platform/dummy/silent_audio.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"
#include "support/recording_renderer.h"

namespace {

using platform::GuiEventType;

// The fixture loads four clips, numbered 0 to 3, so this is the last valid index; it appears in
// the player's log as "SetClip 3".
constexpr int kClip = 3;

GUIClass::Rectangle Pixels(float left, float top, float width, float height) {
  GUIClass::Rectangle rect;
  rect.left = left;
  rect.top = top;
  rect.width = width;
  rect.height = height;
  // No option list names this style, so a text reported as "Plain" shows that the group fell back
  // on the rectangle's own look.
  rect.style = "Plain";
  return rect;
}

// A two-option group drawn over a recording renderer, with the effects player watched.
class RadioGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin.font = platform::RecordingRenderer::MakeFont("text", 10);
    for (const char* name : {"Plain", "Title", "On0", "On1", "Off0", "Off1"}) {
      platform::Style style;
      style.name = name;
      skin.customStyles.push_back(style);
    }
    gui.SetSkin(&skin);
    // Must be read before Install replaces it; the services installed below point into this
    // fixture and must not outlive it.
    previous = platform::Installed();
    platform::Services services;
    services.renderer = &renderer;
    services.gui = &gui;
    platform::Install(services);
    wasActive = GUIClass::active;
    wasSound = Globals::sound;
    // Both flags start on, so a test that needs the gate closed closes it itself. With sound off
    // no click would reach the player's log.
    GUIClass::active = true;
    Globals::sound = true;

    for (int i = 0; i < 4; ++i) {
      audio.audioClip.push_back(std::make_shared<platform::SilentClip>("clip", i));
    }
    audio.audioSource = &effects;

    group.label = Pixels(10, 10, 100, 30);
    group.label.style = "Title";
    // The options span x 120 to 200 and 210 to 290, so their centres, (160, 25) and (250, 25),
    // each hit exactly one of them.
    group.button = {Pixels(120, 10, 80, 30), Pixels(210, 10, 80, 30)};
    group.trueStyle = {"On0", "On1"};
    group.falseStyle = {"Off0", "Off1"};
    group.audioIndex = kClip;
    // Has to follow the assignments above: pressing uses Center(), which reads the computed edges
    // and not the authored ones.
    group.Calculate(400, 100);
  }
  void TearDown() override {
    GUIClass::active = wasActive;
    Globals::sound = wasSound;
    platform::Install(previous);
  }

  int DrawIn(GuiEventType type, Vec2 pointer, int selected) {
    gui.BeginEvent(type, pointer);
    const int result = group.Draw("TITLE", selected, {"YES", "NO"}, audio);
    gui.EndEvent();
    return result;
  }
  // The results of every event of a press and a release at `point`, as the host runs them
  // over two frames, each frame drawn with the choice the previous event returned.
  std::vector<int> PressAndRelease(Vec2 point, int selected) {
    std::vector<int> results;
    for (GuiEventType input : {GuiEventType::MouseDown, GuiEventType::MouseUp}) {
      for (GuiEventType type : {GuiEventType::Layout, input, GuiEventType::Repaint}) {
        // Feeding the result back matters because the group is handed its choice on every draw:
        // the repaint after a release shows the new choice only if it receives it.
        selected = DrawIn(type, point, selected);
        results.push_back(selected);
      }
    }
    return results;
  }
  // "text/style" of each text of the last repaint.
  std::vector<std::string> Repainted() const {
    std::vector<std::string> drawn;
    for (const platform::DrawnText& text : gui.LastRepaintTexts()) {
      drawn.push_back(text.text + "/" + text.style);
    }
    return drawn;
  }
  int Plays() const {
    int plays = 0;
    // Compares the whole entry, so the "SetClip 3" that precedes a "Play" is not counted as a
    // second click.
    for (const std::string& call : effects.Calls()) plays += call == "Play" ? 1 : 0;
    return plays;
  }
  Vec2 CentreOf(int option) const { return group.button[option].Center(); }

  platform::RecordingRenderer renderer{400, 100};
  // Built from the renderer, which therefore has to be declared first: members are initialised in
  // declaration order.
  platform::Gui gui{renderer};
  platform::Skin skin;
  platform::SilentPlayer effects{platform::SilentPlayer::Role::Effects, nullptr};
  AudioManager audio;
  GUIClass::RadioGroup group;
  platform::Services previous;
  bool wasActive = false;
  bool wasSound = false;
};

TEST_F(RadioGroupTest, CalculateLaysOutTheTitleAndEveryOption) {
  GUIClass::RadioGroup percent;
  percent.label.sizeMode = GUIClass::ModeType::PERCENT;
  percent.label.width = 50;
  percent.label.height = 10;
  percent.button.resize(2);
  for (GUIClass::Rectangle& option : percent.button) {
    option.positionMode = GUIClass::ModeType::PERCENT;
    option.sizeMode = GUIClass::ModeType::PERCENT;
    option.left = 50;
    option.width = 25;
    option.height = 20;
  }
  // Against 800 by 200 the title becomes 50% = 400 wide and 10% = 20 high. Each option starts at
  // 50% = 400 and measures 25% = 200 by 20% = 40; both get the same place, as the group does not
  // spread them out.
  percent.Calculate(800, 200);
  EXPECT_EQ(percent.label.Get(), (RectF{0, 0, 400, 20}));
  for (const GUIClass::Rectangle& option : percent.button) {
    EXPECT_EQ(option.Get(), (RectF{400, 0, 200, 40}));
  }
}

TEST_F(RadioGroupTest, ChosenOptionIsALabelAndTheOthersButtons) {
  DrawIn(GuiEventType::Layout, {}, 0);
  DrawIn(GuiEventType::Repaint, {}, 0);
  EXPECT_EQ(Repainted(), (std::vector<std::string>{"TITLE/Title", "YES/On0", "NO/Off1"}));

  DrawIn(GuiEventType::Repaint, {}, -1);
  EXPECT_EQ(Repainted(), (std::vector<std::string>{"TITLE/Title", "YES/Off0", "NO/Off1"}))
      << "a choice outside the options shows them all as buttons";
}

TEST_F(RadioGroupTest, PressingAnotherOptionChoosesItOnReleaseWithOneClick) {
  const std::vector<int> results = PressAndRelease(CentreOf(1), 0);
  // The fifth result belongs to the MouseUp event, the first to return 1; the sixth, a repaint,
  // merely keeps the choice it was given.
  EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(effects.Calls(), (std::vector<std::string>{"SetClip 3", "Play"}));
  EXPECT_EQ(Repainted(), (std::vector<std::string>{"TITLE/Title", "YES/Off0", "NO/On1"}));
}

TEST_F(RadioGroupTest, PressingTheChosenOptionOrAClosedGateChangesNothing) {
  struct Case {
    const char* name;
    bool gateOpen;
    int option;
  };
  const Case cases[] = {
      {"the chosen option", true, 0},
      {"another option behind a closed gate", false, 1},
      {"the chosen option behind a closed gate", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GUIClass::active = c.gateOpen;
    EXPECT_EQ(PressAndRelease(CentreOf(c.option), 0), (std::vector<int>(6, 0)));
    // The log is not cleared between cases, so zero here also covers the cases already run.
    EXPECT_EQ(Plays(), 0);
  }
  GUIClass::active = false;
  DrawIn(GuiEventType::Repaint, {}, 0);
  EXPECT_EQ(Repainted(), (std::vector<std::string>{"TITLE/Title", "YES/On0", "NO/Plain"}))
      << "behind a closed gate the options are labels in their rectangle's style";
}

TEST_F(RadioGroupTest, ShortAssetListsNeitherCrashNorLoseTheOption) {
  group.trueStyle = {"On0"};
  group.falseStyle = {};
  // With one caption, one chosen style and no unchosen styles, option 1 lies past the end of each
  // list, and option 0, not chosen here, has no style to use either.
  gui.BeginEvent(GuiEventType::Repaint, {});
  group.Draw("TITLE", 1, {"YES"}, audio);
  gui.EndEvent();
  // The second option has no caption and no style of its own: it keeps its rectangle's look.
  EXPECT_EQ(Repainted(), (std::vector<std::string>{"TITLE/Title", "YES/Plain"}));
  // DrawIn passes both captions again, but the style lists stay short; the press must still move
  // the choice from 1 to 0.
  EXPECT_EQ(PressAndRelease(CentreOf(0), 1).back(), 0);
}

}  // namespace
