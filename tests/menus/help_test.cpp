/*
 * Checks the help window on a whole scene driven by taps, keys and frames, with results read from
 * the last repaint, the trace and the private state the peer exposes. While the window is open
 * GUIClass::active is false, which keeps the screen beneath inert; closing it by the help button,
 * the close button or the back key sets it true again. The text shown depends on the current
 * screen and language. Tests that compare languages or tick orders build a new scene for each, and
 * the others share a fixture whose Start must come before the first tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menus/help.h"
#include "support/test_scene.h"

struct HelpClassTestPeer {
  static bool Visible(const HelpClass& help) { return help.visible; }
  static Vec2 Scroll(const HelpClass& help) { return help.scrollPosition; }
};

namespace {

using Hub = test_support::TestScene;
using HubTest = test_support::ScreensSceneTest;
using test_support::OriginOf;
using GameState = GameplayClass::GameState;

// Reads the window's own flag, so the answer does not depend on what the last repaint drew.
bool WindowOpen(const Hub& hub) {
  return HelpClassTestPeer::Visible(hub.help);
}

// Paragraph i of a help page in the given language, as the window draws it: the pages hold one
// language after the other.
std::string Paragraph(const std::vector<std::string>& page, int language, int i) {
  // On a page of 8 entries, paragraph 2 of language 1 is entry 1 * 8 / 2 + 2 = 6. An i past the
  // half is not caught: in language 0 it reads the other language's text.
  return std::string(help::ParagraphBody(
      page[static_cast<std::size_t>(language) * page.size() / 2 + static_cast<std::size_t>(i)]));
}

// One screen on which the back key is tried with the help window open.
struct BackKeyCase {
  const char* screen;
  // Goes from the main menu, where Start leaves the scene, to the screen under test.
  std::function<void(Hub&)> open;
  // The screen is untouched by a press that only closed the help.
  std::function<bool(Hub&)> untouched;
  // What the next press does there.
  std::function<bool(Hub&, std::size_t)> secondPressActs;
};

// Each pair of checks must tell a spent press from one that fell through. In the options the store
// does so: "sound" reads -99 until the second press leaves the screen, and 1 after it. In the shop
// a press that fell through would already have brought back the main menu.
std::vector<BackKeyCase> BackKeyCases() {
  return {
      {"main menu", [](Hub&) {}, [](Hub& h) { return h.MenuShown(); },
       [](Hub& h, std::size_t mark) { return h.QuitSince(mark); }},
      {"shop", [](Hub& h) { h.TapInBackground(h.mainMenu.packageButton); },
       [](Hub& h) { return h.ShopShown() && !h.MenuShown(); },
       [](Hub& h, std::size_t) { return h.MenuShown() && !h.ShopShown(); }},
      {"options", [](Hub& h) { h.TapInBackground(h.mainMenu.optionsButton); },
       [](Hub& h) { return h.OptionsShown() && h.StoredInt("sound") == -99; },
       [](Hub& h, std::size_t) { return h.MenuShown() && h.StoredInt("sound") == 1; }},
      {"game", [](Hub& h) { h.TapInBackground(h.mainMenu.newGameButton); },
       [](Hub& h) { return h.gameplay.gameState == GameState::STOPPED; },
       [](Hub& h, std::size_t) { return h.gameplay.gameState == GameState::PAUSED; }},
  };
}

// Both orders matter. When the help ticks first, the window is already closed and the GUI active
// by the time the screen ticks, so the screen must still learn that the press was spent. When it
// ticks last, the screen sees the key while the window is still open.
TEST(HelpBackKey, APressThatClosesTheHelpDoesNothingElseWhateverTheTickOrder) {
  for (Hub::TickOrder order : {Hub::TickOrder::HelpFirst, Hub::TickOrder::HelpLast}) {
    for (const BackKeyCase& c : BackKeyCases()) {
      SCOPED_TRACE(std::string(c.screen) +
                   (order == Hub::TickOrder::HelpFirst ? ", help ticks first" : ", help last"));
      Hub hub(Hub::Layout::Screens, order);
      hub.Start();
      c.open(hub);
      hub.TapHelpButton();
      ASSERT_TRUE(WindowOpen(hub));
      // Marked after the taps that led here, so their sounds do not count against the back key,
      // which must play none.
      std::size_t mark = hub.Mark();

      hub.Back();
      EXPECT_FALSE(WindowOpen(hub));
      EXPECT_TRUE(GUIClass::active);
      EXPECT_FALSE(hub.help.Escape()) << "the flag lasts only for the frame of the press";
      EXPECT_FALSE(hub.QuitSince(mark));
      EXPECT_TRUE(c.untouched(hub));
      EXPECT_EQ(hub.EffectsSince(mark), std::vector<int>{});

      mark = hub.Mark();
      hub.Back();
      EXPECT_TRUE(c.secondPressActs(hub, mark));
    }
  }
}

TEST_F(HubTest, TheHelpButtonTogglesTheWindowAndTheCloseButtonClosesIt) {
  Start();
  std::size_t mark = Mark();
  TapHelpButton();
  EXPECT_TRUE(WindowOpen(*this));
  EXPECT_FALSE(GUIClass::active) << "the open window makes the screen beneath inert";
  EXPECT_TRUE(Draws(help.backgroundImage));
  TapHelpButton();
  EXPECT_FALSE(WindowOpen(*this));
  EXPECT_TRUE(GUIClass::active);
  EXPECT_FALSE(Draws(help.backgroundImage));

  TapHelpButton();
  // The close button is placed inside the window and the window inside the aspect frame, so both
  // origins are added to reach the screen point.
  Tap(help.closeButton, OriginOf(mainMenu.aspectRect) + OriginOf(help.window));
  EXPECT_FALSE(WindowOpen(*this));
  EXPECT_TRUE(GUIClass::active);
  // One sound for each of the four taps that opened or closed the window: open, close, open, close
  // button.
  EXPECT_EQ(EffectsSince(mark), (std::vector<int>{1, 1, 1, 1}));
}

TEST(HelpText, TheWindowShowsTheCurrentLanguagesHalfOfTheScreensPage) {
  for (int language : {0, 1}) {
    SCOPED_TRACE("language " + std::to_string(language));
    Hub hub(Hub::Layout::Screens);
    // The language has to be in the store before Start for the scene to come up in it.
    hub.memoryStore.SetInt("language", language);
    hub.Start();
    hub.TapHelpButton();
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(hub.Shows(Paragraph(Globals::textMainMenuHelp, language, i))) << i;
      EXPECT_FALSE(hub.Shows(Paragraph(Globals::textMainMenuHelp, 1 - language, i))) << i;
    }
    // Points into the record of the last repaint, so no frame may run before its last use below.
    const platform::DrawnText* first = nullptr;
    for (const platform::DrawnText& drawn : hub.gui.LastRepaintTexts()) {
      if (drawn.text == Paragraph(Globals::textMainMenuHelp, language, 0)) first = &drawn;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->style, "HelpText");
    // Each paragraph's closing line break is half a line between it and the next.
    const platform::Style* style = hub.mainMenu.guiSkin->TryFind("HelpText");
    ASSERT_NE(style, nullptr);
    // A style without a font of its own falls back to the skin's, and the gap must be worked out
    // from the font really used.
    const platform::Font& font = style->font ? *style->font : *hub.mainMenu.guiSkin->font;
    const float gap = help::ParagraphGap(font.LineHeight());
    EXPECT_GT(gap, 0.0f);
    std::vector<RectF> paragraphs;
    for (int i = 0; i < 4; ++i) {
      for (const platform::DrawnText& drawn : hub.gui.LastRepaintTexts()) {
        if (drawn.text == Paragraph(Globals::textMainMenuHelp, language, i)) {
          paragraphs.push_back(drawn.rect);
        }
      }
    }
    // Each of the four paragraphs was found above, so a total of four also means that none was
    // drawn twice.
    ASSERT_EQ(paragraphs.size(), 4u);
    for (std::size_t i = 1; i < paragraphs.size(); ++i) {
      EXPECT_FLOAT_EQ(paragraphs[i].y, paragraphs[i - 1].y + paragraphs[i - 1].height + gap) << i;
    }
    // Centred in the text area, which lies inside the window inside the aspect frame.
    const float areaCentre = 150.0f + 100.0f + 50.0f + 450.0f;
    EXPECT_FLOAT_EQ(first->rect.x + first->rect.width / 2, areaCentre);
  }
}

// A paragraph's closing line break gives way to the window's own gap; breaks inside stay.
TEST(HelpText, AParagraphIsDrawnWithoutItsClosingBreak) {
  // Only one closing break goes: a text ending in two keeps the first, and a lone break leaves an
  // empty paragraph.
  const std::pair<const char*, const char*> cases[] = {
      {"One line.\n", "One line."},
      {"No break", "No break"},
      {"", ""},
      {"Two\nlines\n", "Two\nlines"},
      {"Blank after\n\n", "Blank after\n"},
      {"\n", ""},
  };
  for (const auto& [paragraph, body] : cases) EXPECT_EQ(help::ParagraphBody(paragraph), body);
  // Half of 33 is 16.5, cut to whole pixels. A line height of zero or less gives no gap, so
  // paragraphs cannot be pulled over each other.
  EXPECT_EQ(help::ParagraphGap(33), 16.0f);
  EXPECT_EQ(help::ParagraphGap(0), 0.0f);
  EXPECT_EQ(help::ParagraphGap(-4), 0.0f);
}

TEST_F(HubTest, EveryScreenSwitchesTheTextAndCreditsKeepsIt) {
  Start();
  struct Case {
    const char* screen;
    std::function<void()> open;
    const std::vector<std::string>* page;
    int paragraphs;
  };
  // The rows run in one scene and each starts where the one before ended, so their order matters:
  // the credits type is set while the shop is open, and Back then leaves the shop. That row
  // expects the shop's page again, since this type has no text of its own to switch to.
  const Case cases[] = {
      {"shop", [&] { TapInBackground(mainMenu.packageButton); }, &Globals::textPackagesHelp, 4},
      {"credits type", [&] { help.SetType(HelpClass::HelpType::CREDITS); },
       &Globals::textPackagesHelp, 4},
      {"main menu", [&] { Back(); }, &Globals::textMainMenuHelp, 4},
      {"options", [&] { TapInBackground(mainMenu.optionsButton); }, &Globals::textOptionsHelp, 2},
      {"game",
       [&] {
         Back();
         TapInBackground(mainMenu.newGameButton);
       },
       &Globals::textGameplayHelp, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    TapHelpButton();
    ASSERT_TRUE(WindowOpen(*this));
    for (int i = 0; i < c.paragraphs; ++i) EXPECT_TRUE(Shows(Paragraph(*c.page, 1, i))) << i;
    // The window must be closed again, or the next row's tap on a menu button would meet an inert
    // screen.
    TapHelpButton();
  }
}

TEST_F(HubTest, TheHelpButtonIsHiddenBehindAMessageAndWhileTheHeadsMove) {
  Start();
  ASSERT_TRUE(Draws(helpButtonPicture));
  TapInBackground(mainMenu.packageButton);
  TapInFrame(packageMenu.package[1].button);
  TapInFrame(packageMenu.buyButton);
  ASSERT_TRUE(messageBox.IsVisible()) << "100 coins do not buy package 1";
  EXPECT_FALSE(Draws(helpButtonPicture));
  TapBoxButton();
  EXPECT_TRUE(Draws(helpButtonPicture));

  Back();
  TapInBackground(mainMenu.newGameButton);
  EXPECT_TRUE(Draws(helpButtonPicture));
  Tap(gameplay.playButton);
  ASSERT_EQ(gameplay.gameState, GameState::RUNNING);
  EXPECT_FALSE(Draws(helpButtonPicture));
}

// The help text in a font large enough to overflow the text area, so that it can scroll.
class HelpScrollTest : public HubTest {
 protected:
  // The font is changed before Start so that the first layout already uses it.
  void SetUp() override {
    skin.Find("HelpText").font = platform::RecordingRenderer::MakeFont("large", 120);
    Start();
    TapHelpButton();
  }
  // A finger that goes down at `from` and is drawn 100 pixels up the screen over two frames.
  void DragUp(Vec2 from) {
    input.PointerDown(from);
    Frame();
    // Distances are measured from the starting point, so the second move adds 40 pixels to the
    // first 60. Screen y grows downwards, hence the minus sign.
    for (float up : {60.0f, 100.0f}) {
      input.PointerMove(from + Vec2{0, -up});
      Frame();
    }
    input.PointerUp(from + Vec2{0, -100});
    Settle();
  }
  float Scrolled() const { return HelpClassTestPeer::Scroll(help).y; }
};

TEST_F(HelpScrollTest, OnlyADragInsideTheWindowAsDrawnScrolls) {
  // The window lies at x 250 to 1250 on the screen: 100 into the aspect frame at 150.
  struct Case {
    const char* where;
    Vec2 from;
    float scrolled;
  };
  // The first two rows catch a window tested without its frame's offset. It would then span x 100
  // to 1100, taking in the drag at 200 and missing the one at 1200.
  const Case cases[] = {
      {"left of the window, where it would be without its frame", {200, 500}, 0},
      {"inside the window near its right edge", {1200, 500}, 100},
      {"below the window", {700, 780}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The second row leaves the text scrolled by 100, so the third can expect 0 only if the text
    // is back at the top by now.
    help.ShowHint();
    Frame();
    DragUp(c.from);
    EXPECT_FLOAT_EQ(Scrolled(), c.scrolled);
  }
}

TEST_F(HelpScrollTest, ReopeningStartsAtTheTop) {
  DragUp({700, 500});
  ASSERT_GT(Scrolled(), 0);
  // The first tap closes the window and the second opens it again.
  TapHelpButton();
  TapHelpButton();
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(HubTest, TheLayoutFollowsItsRectanglesInEveryPass) {
  Start();
  TapHelpButton();
  help.window.left = 200;
  Frame();
  // The result is 200 without the aspect frame's offset: realLeft counts from the enclosing group,
  // which is why taps add the origins.
  EXPECT_EQ(help.window.realLeft, 200);
}

}  // namespace
