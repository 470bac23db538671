/*
 * Checks the coin counter, which keeps a stored total apart from the figure on its label: Add
 * changes and flushes the total at once, and Tick then moves the figure towards it by an amount
 * that grows with the frame time. The fixture puts a counter on a headless screen with a bare main
 * menu and game. Start sets both numbers, Frame runs one Tick, and Texts repaints and returns what
 * was drawn. The totals are globals, so SetUp saves them and TearDown puts them back for later
 * tests.
 */
#include "menus/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "state/globals.h"
#include "support/headless_platform.h"

struct CreditsTestPeer {
  static float Shown(const Credits& credits) { return credits._credits; }
  static int Target(const Credits& credits) { return credits.aux; }
};

namespace {

using GameState = GameplayClass::GameState;

class CreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCredits_ = Globals::credits;
    savedRecord_ = Globals::levelRecord;
    mainMenu.gameplay = &gameplay;
    mainMenu.guiSkin = &screen.skin;
    gameplay.gameState = GameState::HIDDEN;
    credits.mainMenu = &mainMenu;
    credits.creditLabel.width = 100;
    credits.creditLabel.height = 20;
    credits.recordLabel.top = 30;
    credits.recordLabel.width = 100;
    credits.recordLabel.height = 20;
    credits.Init();
    // Init leaves a counter hidden, so it has to be shown here; the first test checks the hidden
    // state on a counter of its own.
    credits.SetVisible(true);
  }
  void TearDown() override {
    Globals::credits = savedCredits_;
    Globals::levelRecord = savedRecord_;
  }

  // Stored and shown, as the main menu's start-up leaves the counter.
  void Start(int coins) {
    Globals::credits = coins;
    credits.Set(coins);
  }
  void Frame(float seconds) {
    screen.SetFrameTime(seconds);
    credits.Tick();
  }
  float Shown() const { return CreditsTestPeer::Shown(credits); }
  std::vector<std::string> Texts() {
    return screen.Repaint([&] { credits.DrawGui(); });
  }

  // Members are built in this order and destroyed in reverse, so the headless screen exists before
  // the menu, game and counter and outlives them.
  test_support::Screen screen{960, 640};
  MainMenu mainMenu;
  Gameplay gameplay;
  Credits credits;

 private:
  int savedCredits_ = 0;
  int savedRecord_ = 0;
};

TEST_F(CreditsTest, StartsHiddenAndSetShowsTheAmountWithoutARun) {
  Credits fresh;
  fresh.mainMenu = &mainMenu;
  fresh.Init();
  EXPECT_TRUE(screen.Repaint([&] { fresh.DrawGui(); }).empty());

  Start(250);
  EXPECT_EQ(Shown(), 250.0f);
  Frame(1.0f);
  EXPECT_EQ(Shown(), 250.0f);
}

TEST_F(CreditsTest, AddStoresTheTotalAtOnceAndTheLabelCountsUpToIt) {
  Start(250);
  credits.speed = 2.0f;
  credits.Add(10);
  EXPECT_EQ(Globals::credits, 260);
  EXPECT_EQ(screen.store.GetInt("credits", -1), 260);
  EXPECT_EQ(screen.memoryStore.Flushes(), 1);
  EXPECT_EQ(Shown(), 250.0f);

  // At speed 2 one second takes the label from 250 to 252. The 8 coins left need 4 seconds.
  Frame(1.0f);
  EXPECT_FLOAT_EQ(Shown(), 252.0f);
  // A long frame is not capped; the run stops exactly on the target.
  Frame(100.0f);
  EXPECT_EQ(Shown(), 260.0f);
  EXPECT_EQ(Globals::credits, 260);
}

TEST_F(CreditsTest, SpendingCountsDownTenTimesFasterAndStopsOnTheTarget) {
  Start(600);
  credits.Add(-500);
  EXPECT_EQ(screen.store.GetInt("credits", -1), 100);
  EXPECT_EQ(screen.memoryStore.Flushes(), 1);
  // Counting down at the untouched speed takes 10 coins in the first second. The other 490 would
  // take 49 seconds, so the 60-second frame overshoots unless the run stops on 100.
  Frame(1.0f);
  EXPECT_FLOAT_EQ(Shown(), 590.0f);
  Frame(60.0f);
  EXPECT_EQ(Shown(), 100.0f);
}

// Summing from the label would give 103 + 10 = 113 and lose the 7 coins not yet counted up. The
// second Add moves the target of the run under way without making the label jump.
TEST_F(CreditsTest, AddsDuringARunAreMeasuredAgainstTheStoredTotal) {
  Start(100);
  credits.Add(10);
  Frame(3.0f);
  credits.Add(10);
  // 120 stored although the label shows 103.
  EXPECT_EQ(Globals::credits, 120);
  EXPECT_EQ(CreditsTestPeer::Target(credits), 120);
  EXPECT_FLOAT_EQ(Shown(), 103.0f);
}

TEST_F(CreditsTest, CaptionIsTheWholeNumberShownCappedAt999) {
  struct Case {
    int start;
    int add;
    float seconds;
    const char* caption;
  };
  // The rows that stop between two numbers show that the fraction is cut off and not rounded:
  // 998.7 reads 998. The row at 999.5 would become 1000 if it were rounded without the cap.
  const Case cases[] = {
      {1000, 0, 0.0f, "999"}, {5000, 0, 0.0f, "999"}, {999, 1, 0.5f, "999"},
      {998, 2, 0.7f, "998"},  {0, 0, 0.0f, "0"},      {41, 0, 0.0f, "41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Start(c.start);
    if (c.add != 0) credits.Add(c.add);
    Frame(c.seconds);
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), c.caption);
  }
}

TEST_F(CreditsTest, HiddenCounterNeitherRunsNorDrawsAndResumesWhenShown) {
  Start(10);
  credits.Add(5);
  credits.SetVisible(false);
  Frame(2.0f);
  EXPECT_EQ(Shown(), 10.0f);
  EXPECT_TRUE(Texts().empty());
  // The two hidden seconds are not made up for: 10 coins plus the two seconds after showing it
  // again give 12, not 14.
  credits.SetVisible(true);
  Frame(2.0f);
  EXPECT_FLOAT_EQ(Shown(), 12.0f);
}

TEST_F(CreditsTest, RecordIsShownOnlyWhileTheGameScreenIsHidden) {
  Start(7);
  // The record differs from the 7 coins, so finding "23" among the texts can only mean the record
  // label was drawn.
  Globals::levelRecord = 23;
  struct Case {
    GameState state;
    bool record;
  };
  const Case cases[] = {{GameState::HIDDEN, true},   {GameState::STOPPED, false},
                        {GameState::RUNNING, false}, {GameState::VICTORY, false},
                        {GameState::LOSE, false},    {GameState::PAUSED, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    gameplay.gameState = c.state;
    const std::vector<std::string> texts = Texts();
    const bool shown = std::find(texts.begin(), texts.end(), "23") != texts.end();
    EXPECT_EQ(shown, c.record);
    EXPECT_EQ(texts.front(), "7");
  }
}

// On a 2:1 background the labels take their width from the 3:2 part of it, so a badge has one
// shape on every screen, and their places from the whole of it.
TEST_F(CreditsTest, LabelsKeepTheirShapeAndStandOnTheBackground) {
  // The laid-out size is written by hand. The 3:2 part of 800 x 400 is 600 x 400, so 10 percent
  // gives a label of 60 x 40, while 50 percent of the full width of 800 puts the record at 400.
  mainMenu.background.realWidth = 800;
  mainMenu.background.realHeight = 400;
  credits.creditLabel.sizeMode = GUIClass::ModeType::PERCENT;
  credits.creditLabel.width = 10;
  credits.creditLabel.height = 10;
  credits.recordLabel.positionMode = GUIClass::ModeType::PERCENT;
  credits.recordLabel.left = 50;
  credits.Calculate();
  EXPECT_EQ(credits.creditLabel.Get(), (RectF{0, 0, 60, 40}));
  EXPECT_EQ(credits.recordLabel.realLeft, 400);
}

TEST_F(CreditsTest, ATotalBeyondTheIntegerRangeSaturatesInsteadOfWrapping) {
  Start(INT_MAX - 5);
  // The plain int sum would pass INT_MAX by 5, which is undefined behaviour for signed integers.
  credits.Add(10);
  EXPECT_EQ(Globals::credits, INT_MAX);
  EXPECT_EQ(screen.store.GetInt("credits", -1), INT_MAX);
}

TEST_F(CreditsTest, AStoredNegativeTotalEndsTheRunOnItAtOnce) {
  Start(-50);
  // The target is -50 + 20 = -30. A normal run would have covered only a fraction of a coin in 0.1
  // seconds, so reaching -30 shows that the label jumped there.
  credits.Add(20);
  Frame(0.1f);
  EXPECT_EQ(Shown(), -30.0f);
  EXPECT_EQ(Texts().front(), "-30");
}

}  // namespace
