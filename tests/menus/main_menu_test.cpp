/*
 * Checks the main menu: its layout and music at start-up, what each button leads to, and the
 * question asked before a saved game is given up. Saved values are seeded before Start, which
 * reads them; after that the tests act only through taps and the back key. They judge the outcome
 * by the screen shown, the texts and pictures of the last repaint, the stored values, and the
 * effects and music traced since a mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_scene.h"

namespace {

using HubTest = test_support::ScreensSceneTest;
using GameState = GameplayClass::GameState;

// Compared as part of one whole drawn text, so it must match the dialog's wording letter for
// letter.
const std::string kQuestion = "DO YOU WANT TO START A NEW GAME AND LOST THE LAST SAVED GAME?";

TEST_F(HubTest, StartUpLaysOutTheFramesAndShowsTheMenu) {
  Start();
  EXPECT_EQ(mainMenu.background.Get(), (RectF{0, 0, 1500, 800}));
  // 800 * 1.5 = 1200 wide, which leaves (1500 - 1200) / 2 = 150 on either side.
  EXPECT_EQ(mainMenu.aspectRect.Get(), (RectF{150, 0, 1200, 800}))
      << "1.5 times the background's height, centred on the screen";
  // The screens lay out against the frames, so they must have been computed first.
  EXPECT_EQ(help.window.Get(), (RectF{100, 100, 1000, 560}));
  EXPECT_EQ(optionsMenu.language.button[1].Get(), (RectF{700, 100, 200, 60}));

  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(ShopShown() || OptionsShown() || GameShown());
  // Mark 0 is the beginning of the trace, so this also proves that the music was started just once
  // during start-up.
  EXPECT_EQ(MusicSince(0), (std::vector<std::string>{"music 0"}));
  EXPECT_TRUE(Draws(mainMenu.backgroundImage[0]));
  EXPECT_TRUE(Draws(helpButtonPicture)) << "the menu makes the help available";
  EXPECT_TRUE(Shows("100")) << "the coin counter shows the stored coins at once";
  for (const char* caption : {"NEW GAME", "PACKAGES", "OPTIONS", "EXIT"}) {
    EXPECT_EQ(StyleOf(caption), "Button") << caption;
  }
}

TEST_F(HubTest, WithoutASavedGameResumeIsADisabledLabelAndNewGameStartsAtOnce) {
  Start();
  // Level 1 counts as having no saved game, which is why the resume button is disabled.
  ASSERT_EQ(Globals::savedLevel, 1);
  EXPECT_EQ(StyleOf("RESUME GAME"), "ButtonDisabled");

  std::size_t mark = Mark();
  TapInBackground(mainMenu.resumeButton);
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(GameShown());
  // Even the click effect is missing: a disabled button is drawn as a label and takes no tap.
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{});

  mark = Mark();
  TapInBackground(mainMenu.newGameButton);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(messageDialog.GetResult() < 0) << "no question was asked";
  EXPECT_EQ(StoredInt("selectedPackage"), -1) << "a new game from the menu uses every package";
}

TEST_F(HubTest, NewGameOverASavedGameAsksNamingItsLevelAndPackage) {
  struct Case {
    int selectedPackage;
    std::string lastLine;
  };
  // The stored package counts from 0 and the text from 1, so 1 reads "PACKAGE 2"; -1 stands for
  // all packages.
  const Case cases[] = {{1, "PACKAGE 2"}, {-1, "ALL PACKAGES"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLine);
    // Each case builds its own scene, because the saved game has to be in the store before Start.
    // The fixture's own scene stays unused here.
    test_support::TestScene hub(test_support::TestScene::Layout::Screens);
    hub.SeedSavedGame(7, c.selectedPackage);
    hub.Start();
    EXPECT_EQ(hub.StyleOf("RESUME GAME"), "Button");
    const std::size_t mark = hub.Mark();
    hub.TapInBackground(hub.mainMenu.newGameButton);
    // The question sounds effect 2 in place of the button's usual effect 1.
    EXPECT_EQ(hub.EffectsSince(mark), std::vector<int>{2});
    EXPECT_TRUE(hub.Shows(kQuestion + "\n\nLEVEL 7\n" + c.lastLine));
    EXPECT_TRUE(hub.Shows("YES") && hub.Shows("NO"));
    EXPECT_TRUE(hub.mainMenu.waitingDialog);
  }
}

TEST_F(HubTest, WhileTheQuestionIsOpenTheMenuIsInert) {
  SeedSavedGame(7, 1);
  Start();
  TapInBackground(mainMenu.newGameButton);
  // Marked after the question has opened, so that its own effect is not counted.
  const std::size_t mark = Mark();
  TapInBackground(mainMenu.creditsButton);
  TapInBackground(mainMenu.optionsButton);
  Back();
  EXPECT_FALSE(QuitSince(mark));
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(OptionsShown());
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{});
}

TEST_F(HubTest, AnsweringNoKeepsTheMenuAndYesStartsANewGameOverAllPackages) {
  SeedSavedGame(7, 1);
  Start();
  TapInBackground(mainMenu.newGameButton);
  std::size_t mark = Mark();
  // Dialog button 1 is NO and button 0 is YES.
  TapDialog(1);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(mainMenu.waitingDialog);
  EXPECT_FALSE(GameShown());
  EXPECT_EQ(StoredInt("savedLevel"), 7) << "the saved game is kept";

  // The question comes up a second time only because NO left the saved game in place and made the
  // menu usable again.
  TapInBackground(mainMenu.newGameButton);
  mark = Mark();
  TapDialog(0);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  EXPECT_TRUE(Shows("1")) << "level 1";
  // Starting over replaces the saved level 7 at once, before anything is played.
  EXPECT_EQ(StoredInt("savedLevel"), 1);
  EXPECT_EQ(StoredInt("selectedPackage"), -1);
}

TEST_F(HubTest, ResumeContinuesTheSavedGame) {
  SeedSavedGame(7, 1);
  Start();
  const std::size_t mark = Mark();
  TapInBackground(mainMenu.resumeButton);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  EXPECT_TRUE(Shows("7"));
  // A new game would have stored -1 here.
  EXPECT_EQ(StoredInt("selectedPackage"), 1) << "resuming keeps the saved game's package";
}

TEST_F(HubTest, PackagesAndOptionsOpenTheirScreensAndComingBackKeepsTheMusic) {
  Start();
  std::size_t mark = Mark();
  TapInBackground(mainMenu.packageButton);
  EXPECT_TRUE(ShopShown());
  EXPECT_FALSE(MenuShown());
  Back();
  EXPECT_TRUE(MenuShown());
  TapInBackground(mainMenu.optionsButton);
  EXPECT_TRUE(OptionsShown());
  EXPECT_FALSE(MenuShown());
  Back();
  EXPECT_TRUE(MenuShown());
  // The back key sounds the same effect as a button, so two taps and two presses give four.
  EXPECT_EQ(EffectsSince(mark), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(MusicSince(mark), std::vector<std::string>{}) << "the menu music never restarts";
}

TEST_F(HubTest, ExitAndTheBackKeyQuit) {
  Start();
  std::size_t mark = Mark();
  // The rectangle called creditsButton is the one that quits the game.
  TapInBackground(mainMenu.creditsButton);
  EXPECT_TRUE(QuitSince(mark));
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});

  // A second scene, since the first has already quit. The mark is taken again because each scene
  // has its own trace.
  test_support::TestScene other(test_support::TestScene::Layout::Screens);
  other.Start();
  mark = other.Mark();
  other.Back();
  EXPECT_TRUE(other.QuitSince(mark));
}

TEST_F(HubTest, HiddenMenuIgnoresTheBackKeyAndDrawsNothing) {
  Start();
  TapInBackground(mainMenu.newGameButton);
  const std::size_t mark = Mark();
  // Draws one more frame with the game open, so the checks below read a repaint made after the
  // menu was hidden.
  Frame();
  EXPECT_FALSE(Draws(mainMenu.backgroundImage[0]));
  EXPECT_FALSE(Shows("NEW GAME"));
  Back();
  // The key now belongs to the game, so a quit here would mean that the hidden menu still listens.
  EXPECT_FALSE(QuitSince(mark));
}

}  // namespace
