/*
 * Tests the message box and the two-button dialog, two windows that close a shared gate,
 * GUIClass::active, while they are open and open it again once they are answered or hidden. The
 * tests call Init first, because that lays out the rectangles the presses are aimed at, then open
 * a window with Show or ShowResult and send GUI events through a draw callback. Answers come back
 * through IsVisible and GetResult, and what was drawn through the recorded texts and draws. The
 * gate is static and outlives a test, so the fixture sets it on both sides of each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "support/headless_platform.h"

// Reads the dialog's own visible flag. GetResult cannot stand in for it: it is 0 after Init with
// the window closed, and also 0 after the first button was pressed.
struct MessageDialogTestPeer {
  static bool Visible(const MessageDialog& dialog) { return dialog.visible; }
};

namespace {

using platform::GuiEventType;
using Rect = GUIClass::Rectangle;

// The screen is wider than 1.5 times its height (1620), so the locked width and the real width
// give different results: half of 2400 would be 1200, not 810.
constexpr int kScreenWidth = 2400;
constexpr int kScreenHeight = 1080;

// Leaves the modes and alignments at the defaults of Rectangle, under which the numbers are plain
// pixels from the parent's corner: 300, 400, 200, 80 comes back from Get() unchanged.
Rect Pixels(float left, float top, float width, float height, const char* style) {
  Rect r;
  r.left = left;
  r.top = top;
  r.width = width;
  r.height = height;
  r.style = style;
  return r;
}

// Half the aspect-locked width and half the height, centred on the screen.
Rect CentredWindow() {
  Rect r;
  r.positionMode = GUIClass::ModeType::PERCENT;
  r.sizeMode = GUIClass::ModeType::PERCENT;
  r.horizontalAlignment = GUIClass::HorizontalAlignmentType::CENTER;
  r.verticalAlignment = GUIClass::VerticalAlignmentType::CENTER;
  // With centre alignment, left and top place the middle of the window, not its corner. On this
  // screen the middle is (1200, 540), so a window of 810 x 540 starts at 1200 - 405 = 795 and 540
  // - 270 = 270.
  r.left = 50;
  r.top = 50;
  r.width = 50;
  r.height = 50;
  r.style = "Box";
  return r;
}

// The full width of the window and its upper half.
Rect UpperHalf() {
  Rect r;
  // Only the size is in percent; left and top stay at their defaults, which puts the area at the
  // window's corner. In a window of 810 x 540 it becomes 810 x 270.
  r.sizeMode = GUIClass::ModeType::PERCENT;
  r.width = 100;
  r.height = 50;
  return r;
}

// Holds one box and one dialog that share a skin and the same place on the screen, so that a test
// can open either of them or draw both.
class MessageWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts with the gate closed, so a test that finds it open knows that a call of its own
    // opened it.
    GUIClass::active = false;
    box.window = CentredWindow();
    box.messageRect = UpperHalf();
    box.button = Pixels(300, 400, 200, 80, "Button");
    box.guiSkin = &screen.skin;
    dialog.window = CentredWindow();
    dialog.messageRect = UpperHalf();
    // The windows cover each other, but their buttons do not: the dialog's span 50 to 250 and 550
    // to 750, the box's 300 to 500. A press aimed at one window's button never lands on a button
    // of the other.
    dialog.button = {Pixels(50, 400, 200, 80, "Button"), Pixels(550, 400, 200, 80, "Button")};
    dialog.guiSkin = &screen.skin;
  }
  void TearDown() override { GUIClass::active = true; }

  // The screen point at the middle of a rectangle laid out inside `window`.
  static Vec2 OnScreen(const Rect& window, const Rect& inside) {
    // Inside rectangles count from the window's corner, while presses are in screen pixels. The
    // box's button has its middle at (400, 440), which on screen is (795 + 400, 270 + 440) =
    // (1195, 710). The window must have been laid out before this is called.
    return {static_cast<float>(window.realLeft) + inside.CenterX(),
            static_cast<float>(window.realTop) + inside.CenterY()};
  }
  // Compares whole texts, so a part of a longer message does not count as found.
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void DrawBoth() {
    box.DrawGui();
    dialog.DrawGui();
  }

  // Declared before the windows because they hold pointers to its skin: members are destroyed in
  // reverse order, so the windows go first.
  test_support::Screen screen{kScreenWidth, kScreenHeight};
  MessageBox box;
  MessageDialog dialog;
};

TEST_F(MessageWindowsTest, WindowIsSizedAgainstTheLockedWidthAndPlacedOnTheWholeScreen) {
  box.Init();
  dialog.Init();
  for (const Rect* window : {&box.window, &dialog.window}) {
    // 50 % of round(1.5 x 1080) = 810 wide, centred on the 2400 pixel wide screen.
    EXPECT_EQ(window->Get(), (RectF{795, 270, 810, 540}));
  }
  // Inside rectangles take the window as their parent and its corner as their origin.
  EXPECT_EQ(box.messageRect.Get(), (RectF{0, 0, 810, 270}));
  // The rectangle stays relative to the window, which is why a press needs OnScreen to find the
  // button.
  EXPECT_EQ(box.button.Get(), (RectF{300, 400, 200, 80}));
  EXPECT_EQ(dialog.messageRect.Get(), (RectF{0, 0, 810, 270}));
  EXPECT_EQ(dialog.button[1].Get(), (RectF{550, 400, 200, 80}));
}

TEST_F(MessageWindowsTest, OnlyTheBoxInitOpensTheGate) {
  // The dialog goes first, while the gate is still closed from SetUp. In the other order the box
  // would already have opened it and the dialog's part could not be told apart.
  dialog.Init();
  EXPECT_FALSE(GUIClass::active);
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_FALSE(MessageDialogTestPeer::Visible(dialog));
  box.Init();
  EXPECT_TRUE(GUIClass::active);
  EXPECT_FALSE(box.IsVisible());
}

TEST_F(MessageWindowsTest, BoxHoldsTheGateUntilItsButtonIsPressed) {
  box.Init();
  box.Show("You won", "NEXT");
  EXPECT_TRUE(box.IsVisible());
  EXPECT_FALSE(GUIClass::active);
  const auto draw = [&] { box.DrawGui(); };

  // Neither the back key nor a press beside the button closes it.
  screen.Event(GuiEventType::KeyDown, {}, draw);
  // The point (805, 280) is inside the window but above the button, which starts 400 pixels below
  // the window's top.
  screen.Click({static_cast<float>(box.window.realLeft) + 10.0f,
                static_cast<float>(box.window.realTop) + 10.0f},
               draw);
  EXPECT_TRUE(box.IsVisible());

  screen.Click(OnScreen(box.window, box.button), draw);
  EXPECT_FALSE(box.IsVisible());
  EXPECT_TRUE(GUIClass::active);
}

TEST_F(MessageWindowsTest, BoxDrawsMessageAndCaptionOnlyWhileOpen) {
  box.Init();
  const auto draw = [&] { box.DrawGui(); };
  EXPECT_TRUE(screen.Repaint(draw).empty());
  box.Show("You won", "NEXT");
  const std::vector<std::string> texts = screen.Repaint(draw);
  EXPECT_TRUE(Contains(texts, "You won"));
  EXPECT_TRUE(Contains(texts, "NEXT"));
  // Closes the box without a press; the gate has to open on this path as well.
  box.Hide();
  EXPECT_TRUE(GUIClass::active);
  EXPECT_TRUE(screen.Repaint(draw).empty());
}

// The board behind an open window is dimmed by the skin's "Dim", drawn over the whole screen
// before the window; a skin without it draws the window alone.
TEST_F(MessageWindowsTest, OpenWindowsDimTheScreenBehindThem) {
  box.Init();
  dialog.Init();
  // Gives the window a background picture, so that the pass without a dim has a known texture to
  // expect as its first draw.
  screen.skin.box.normal.background = screen.renderer.CreateTexture(
      4, 4, platform::PixelFormat::RGBA8, platform::FilterMode::Bilinear);
  // The order matters: the "Dim" style stays in the skin once it is added, so the pass without it
  // has to come first.
  for (const bool dimmed : {false, true}) {
    SCOPED_TRACE(dimmed ? "with a dim" : "without a dim");
    if (dimmed) {
      platform::Style dim;
      dim.name = "Dim";
      dim.normal.background = screen.renderer.CreateTexture(2, 2, platform::PixelFormat::RGBA8,
                                                            platform::FilterMode::Bilinear);
      screen.skin.customStyles.push_back(dim);
    }
    // Taken from the copy inside the skin. That copy keeps the texture alive, so the bare pointer
    // stays good for the comparison below.
    const platform::Texture* dimPicture =
        dimmed ? screen.skin.customStyles.back().normal.background.get() : nullptr;
    for (const std::function<void()>& open :
         {std::function<void()>([&] { box.Show("Won", "NEXT"); }), std::function<void()>([&] {
            dialog.Show("Lost", {"MENU", "RESET"});
          })}) {
      open();
      // Without this, the first draw in the record would still be one from the previous window.
      screen.renderer.ClearRecord();
      screen.Repaint([&] { DrawBoth(); });
      const std::vector<platform::RecordedDraw>& draws = screen.renderer.Draws();
      ASSERT_FALSE(draws.empty());
      if (dimmed) {
        EXPECT_EQ(draws.front().texture, dimPicture);
        EXPECT_EQ(draws.front().dest, (RectF{0, 0, kScreenWidth, kScreenHeight}));
      } else {
        EXPECT_EQ(draws.front().texture, screen.skin.box.normal.background.get());
      }
      // Both are closed whichever was opened, so the next round starts with exactly one open
      // window.
      box.Hide();
      dialog.Hide(0);
    }
  }
}

// A level's result stands in the window's place over the board and leaves the board bright;
// a message too long for that place, or a scene without one, stands in the middle, and a
// question there is dimmed. The button answers where it is drawn.
TEST_F(MessageWindowsTest, AResultStandsOverTheBoardWhenItFitsThere) {
  platform::Style dim;
  dim.name = "Dim";
  dim.normal.background = screen.renderer.CreateTexture(2, 2, platform::PixelFormat::RGBA8,
                                                        platform::FilterMode::Bilinear);
  screen.skin.customStyles.push_back(dim);
  const platform::Texture* dimPicture = screen.skin.customStyles.back().normal.background.get();
  box.resultWindow = Pixels(100, 0, 1000, 200, "Box");
  box.resultMessageRect = Pixels(0, 0, 600, 200, "Label");
  box.resultButton = Pixels(650, 60, 300, 80, "Button");
  dialog.resultWindow = box.resultWindow;
  dialog.resultMessageRect = box.resultMessageRect;
  // The place over the board is only 200 pixels high, so the buttons stand one above the other at
  // its right, from 10 to 90 and from 110 to 190, clear of the 600 pixel wide message.
  dialog.resultButton = {Pixels(650, 10, 300, 80, "Button"), Pixels(650, 110, 300, 80, "Button")};
  // This dialog gets no result rectangles, so ShowResult has to fall back to the ordinary window
  // in the middle.
  MessageDialog bare;
  bare.window = CentredWindow();
  bare.messageRect = UpperHalf();
  bare.button = dialog.button;
  bare.guiSkin = &screen.skin;
  box.Init();
  dialog.Init();
  bare.Init();
  const RectF middle{795, 270, 810, 540};
  const RectF overBoard{100, 0, 1000, 200};
  // 200 characters of 6 pixels do not fit the 600 pixels of the place over the board.
  const std::string tooLong(200, 'W');
  // One way of opening a window and what should follow. The window and the button are reached
  // through functions that return references, because opening changes their layout and they must
  // be read afterwards.
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<void()> draw;
    std::function<const Rect&()> window;
    std::function<const Rect&()> button;
    std::function<bool()> answered;
    RectF at;
    bool dimmed;
  };
  const auto boxWindow = [&]() -> const Rect& { return box.window; };
  const auto boxButton = [&]() -> const Rect& { return box.button; };
  const auto boxAnswered = [&] { return !box.IsVisible(); };
  const auto dialogWindow = [&]() -> const Rect& { return dialog.window; };
  const auto dialogButton = [&]() -> const Rect& { return dialog.button[1]; };
  // Waits for the second button's answer, 1, since 0 is also what Init leaves behind.
  const auto dialogAnswered = [&] { return dialog.GetResult() == 1; };
  // The cases run in order on the same box and dialog. Each ordinary message follows a result,
  // which shows that the window moves back to the middle. Dimming depends on Show or ShowResult
  // and not on the place: the victory that is too long stands in the middle too, yet undimmed.
  const Case cases[] = {
      {"victory", [&] { box.ShowResult("Won", "NEXT"); }, [&] { box.DrawGui(); }, boxWindow,
       boxButton, boxAnswered, overBoard, false},
      {"victory too long", [&] { box.ShowResult(tooLong, "NEXT"); }, [&] { box.DrawGui(); },
       boxWindow, boxButton, boxAnswered, middle, false},
      {"message", [&] { box.Show("No coins", "OK"); }, [&] { box.DrawGui(); }, boxWindow, boxButton,
       boxAnswered, middle, true},
      {"defeat",
       [&] {
         dialog.ShowResult("Lost", {"MENU", "RESET"});
       },
       [&] { dialog.DrawGui(); }, dialogWindow, dialogButton, dialogAnswered, overBoard, false},
      {"question after a defeat",
       [&] {
         dialog.Show("Back?", {"YES", "NO"});
       },
       [&] { dialog.DrawGui(); }, dialogWindow, dialogButton, dialogAnswered, middle, true},
      {"defeat without a place over the board",
       [&] {
         bare.ShowResult("Lost", {"MENU", "RESET"});
       },
       [&] { bare.DrawGui(); }, [&]() -> const Rect& { return bare.window; },
       [&]() -> const Rect& { return bare.button[1]; }, [&] { return bare.GetResult() == 1; },
       middle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    EXPECT_EQ(c.window().Get(), c.at);
    screen.renderer.ClearRecord();
    screen.Repaint(c.draw);
    const std::vector<platform::RecordedDraw>& draws = screen.renderer.Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().texture == dimPicture, c.dimmed);
    // The point is worked out after opening, so it follows the button to wherever this case put
    // it. The press also closes the window for the next case.
    screen.Click(OnScreen(c.window(), c.button()), c.draw);
    EXPECT_TRUE(c.answered());
    EXPECT_TRUE(GUIClass::active);
  }
}

TEST_F(MessageWindowsTest, MessageIsCentredInItsArea) {
  box.Init();
  box.Show("Centre me", "OK");
  screen.Repaint([&] { box.DrawGui(); });
  const auto& drawn = screen.gui.LastRepaintTexts();
  const auto message = std::find_if(drawn.begin(), drawn.end(),
                                    [](const auto& text) { return text.text == "Centre me"; });
  ASSERT_NE(message, drawn.end());
  // The area is the upper half of the window, so the middle to expect is (795 + 405, 270 + 135) =
  // (1200, 405).
  const Vec2 centre = OnScreen(box.window, box.messageRect);
  EXPECT_NEAR(message->rect.x + message->rect.width / 2, centre.x, 1.0f);
  EXPECT_NEAR(message->rect.y + message->rect.height / 2, centre.y, 1.0f);
}

TEST_F(MessageWindowsTest, DialogAnswersWithTheIndexOfThePressedButton) {
  dialog.Init();
  // Both rounds use the same dialog, so the second Show must also clear the answer 0 left by the
  // first.
  for (int pressed : {0, 1}) {
    SCOPED_TRACE(pressed);
    dialog.Show("Back to the menu?", {"YES", "NO"});
    EXPECT_EQ(dialog.GetResult(), -1);
    EXPECT_FALSE(GUIClass::active);
    const auto draw = [&] { dialog.DrawGui(); };
    screen.Event(GuiEventType::KeyDown, {}, draw);
    EXPECT_EQ(dialog.GetResult(), -1);
    screen.Click(OnScreen(dialog.window, dialog.button[static_cast<size_t>(pressed)]), draw);
    EXPECT_EQ(dialog.GetResult(), pressed);
    EXPECT_FALSE(MessageDialogTestPeer::Visible(dialog));
    EXPECT_TRUE(GUIClass::active);
    // Closed, the answer stays until the next question and nothing is drawn.
    EXPECT_TRUE(screen.Repaint(draw).empty());
    EXPECT_EQ(dialog.GetResult(), pressed);
  }
}

// The first question is answered with 1, so the -1 that follows can only come from the second
// Show. The second is replaced while still open, and none of its text may remain.
TEST_F(MessageWindowsTest, ShowingAgainReplacesTheQuestionAndForgetsTheAnswer) {
  dialog.Init();
  const auto draw = [&] { dialog.DrawGui(); };
  dialog.Show("First?", {"YES", "NO"});
  screen.Click(OnScreen(dialog.window, dialog.button[1]), draw);
  dialog.Show("Second?", {"MENU", "RESET"});
  EXPECT_EQ(dialog.GetResult(), -1);
  dialog.Show("Third?", {"A", "B"});
  const std::vector<std::string> texts = screen.Repaint(draw);
  EXPECT_TRUE(Contains(texts, "Third?"));
  EXPECT_TRUE(Contains(texts, "B"));
  EXPECT_FALSE(Contains(texts, "Second?"));
}

TEST_F(MessageWindowsTest, HideSetsTheAnswerAndOpensTheGate) {
  dialog.Init();
  dialog.Show("Question", {"YES", "NO"});
  // The caller supplies the answer here; it reads the same afterwards as a press on the second
  // button.
  dialog.Hide(1);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_TRUE(GUIClass::active);
  EXPECT_TRUE(screen.Repaint([&] { dialog.DrawGui(); }).empty());
}

TEST_F(MessageWindowsTest, ScreenButtonsBehindAnOpenWindowAreInert) {
  box.Init();
  dialog.Init();
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"box", [&] { box.Show("Message", "OK"); }},
      {"dialog",
       [&] {
         dialog.Show("Question", {"YES", "NO"});
       }},
  };
  // Laid out against the screen itself and not inside a window. It ends at (200, 100), well away
  // from the windows, which start at (795, 270).
  Rect screenButton = Pixels(0, 0, 200, 100, "Button");
  screenButton.Calculate(kScreenWidth, kScreenHeight);
  const Vec2 onScreenButton{100, 50};
  int clicks = 0;
  // The button is drawn before the windows and so sees each event first. It stays inert because
  // the gate is closed, not because a window took the press.
  const auto draw = [&] {
    if (screenButton.DrawButton("MENU")) ++clicks;
    DrawBoth();
  };
  // Taken in the same order as the cases, so index i opens a window and then closes that same one.
  const Vec2 closeAt[] = {OnScreen(box.window, box.button),
                          OnScreen(dialog.window, dialog.button[0])};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    clicks = 0;
    cases[i].open();
    screen.Click(onScreenButton, draw);
    EXPECT_EQ(clicks, 0);
    screen.Click(closeAt[i], draw);
    // The same press now counts once, which shows that the closed gate was all that held it back.
    screen.Click(onScreenButton, draw);
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(MessageWindowsTest, ButtonsWithoutACaptionStayBlankAndStillAnswer) {
  dialog.Init();
  // One caption for two buttons: the second has no text of its own but must still answer with its
  // index.
  dialog.Show("Only one caption", {"OK"});
  const auto draw = [&] { dialog.DrawGui(); };
  EXPECT_TRUE(Contains(screen.Repaint(draw), "OK"));
  screen.Click(OnScreen(dialog.window, dialog.button[1]), draw);
  EXPECT_EQ(dialog.GetResult(), 1);
}

}  // namespace
