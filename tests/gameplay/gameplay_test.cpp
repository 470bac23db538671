/*
 * Plays the game screen through new games, victories, defeats and pauses, and checks the state it
 * reaches, what its dialogs say, what lands in the store and the order of sounds and writes. Most
 * tables bring a scene to a starting state, mark the trace, fire one event and look only at what
 * follows the mark. Their rows build a scene of their own, so that level, rungs and packages do
 * not carry over. The language, the vibration flag and the installed services are global, so rows
 * that depend on them set them, and the layout test puts the services back at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

using Peer = GameplayTestPeer;

// Splits at whitespace, so a value that itself held a space would come apart into two words. An
// empty line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// `expected` lines must match `actual` one for one; an expected "flush k=v ..."
// matches a flush that writes at least those keys with those values.
::testing::AssertionResult TraceMatches(const std::vector<std::string>& actual,
                                        const std::vector<std::string>& expected) {
  // Prints the whole trace, not just the line that differs, since one missing or extra line shifts
  // everything after it.
  auto failure = [&]() {
    auto result = ::testing::AssertionFailure() << "trace was:";
    for (const std::string& line : actual) result << "\n  " << line;
    return result;
  };
  // Equal sizes make the indexing of `expected` below valid, and let an empty list demand that
  // nothing at all was traced.
  if (actual.size() != expected.size()) return failure();
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    if (expected[i].rfind("flush", 0) != 0) {
      if (actual[i] != expected[i]) return failure();
      continue;
    }
    const std::vector<std::string> written = Words(actual[i]);
    if (written.empty() || written[0] != "flush") return failure();
    // Words are compared whole and in any order: an expected "credits=11" does not match a written
    // "credits=110", while written keys that the row leaves out are ignored.
    for (const std::string& word : Words(expected[i])) {
      if (std::find(written.begin(), written.end(), word) == written.end()) return failure();
    }
  }
  return ::testing::AssertionSuccess();
}

class GameFlowTest : public BoardSceneTest {
 protected:
  GameFlowTest() { InitAll(); }
};

// A started game of its own, for the rows of a table.
struct StartedGame : TestScene {
  StartedGame() { InitAll(); }
};

TEST_F(GameFlowTest, CreationLogsTheScreenSizeTurnsMultiTouchOffAndHides) {
  // The constructor has already run InitAll, so the first line of the trace comes from creation
  // and not from anything this test does.
  EXPECT_EQ(trace.Lines().front(), "log 960, 640");
  EXPECT_FALSE(input.MultiTouchEnabled());
  EXPECT_EQ(gameplay.gameState, GameState::HIDDEN);
}

TEST_F(GameFlowTest, EveryTransitionPlaysItsClipsAndStoresWhatItShould) {
  struct Row {
    const char* name;
    std::function<void(TestScene&)> reach;  // from a fresh start to the From state
    std::function<void(TestScene&)> event;
    GameState to;
    // Complete and in order: a sound or a write that the row does not name makes it fail. Only
    // extra keys inside a flush are tolerated.
    std::vector<std::string> trace;
  };
  auto newGame = [](TestScene& t) { t.NewGame(); };
  auto running = [](TestScene& t) {
    t.NewGame();
    Peer::PressPlay(t.gameplay);
  };
  auto won = [](TestScene& t) {
    t.NewGame();
    t.WinLevel();
  };
  auto lost = [](TestScene& t) {
    t.NewGame();
    t.LoseLevel();
  };
  auto paused = [](TestScene& t) {
    t.NewGame();
    Peer::PressMenu(t.gameplay);
  };
  const std::vector<Row> rows = {
      {"NEW GAME",
       [](TestScene&) {},
       newGame,
       GameState::STOPPED,
       {"music stop", "flush selectedPackage=-1",
        "flush savedLevel=1 levelConfig=0 0Count=0 1Count=0 2Count=0", "flush levelConfig=1"}},
      {"PLAY",
       newGame,
       [](TestScene& t) { Peer::PressPlay(t.gameplay); },
       GameState::RUNNING,
       {"music 6", "effect 1", "flush savedLevel=1 levelConfig=0 0Count=0"}},
      {"MENU button",
       newGame,
       [](TestScene& t) { Peer::PressMenu(t.gameplay); },
       GameState::PAUSED,
       {"effect 2"}},
      {"back key",
       newGame,
       [](TestScene& t) {
         t.PressBack();
         t.Ticks();
       },
       GameState::PAUSED,
       {"effect 2"}},
      {"back key while the heads run",
       running,
       [](TestScene& t) {
         // The empty trace of this row demands more than an unchanged state: the press may cause
         // neither a sound nor a write.
         t.PressBack();
         t.Ticks();
       },
       GameState::RUNNING,
       {}},
      {"every head correct",
       [](TestScene& t) {
         // A deal is never one the rungs already solve, so the heads must be put right after
         // NewGame and before PLAY. The next row leaves the deal as it is and therefore loses.
         t.NewGame();
         t.SolveBoard();
         Peer::PressPlay(t.gameplay);
       },
       [](TestScene& t) { t.RunHeads(); },
       GameState::VICTORY,
       {"music stop", "effect 4", "flush credits=110 savedLevel=2 levelRecord=2"}},
      {"a head wrong",
       running,
       [](TestScene& t) { t.RunHeads(); },
       GameState::LOSE,
       {"music stop", "effect 2"}},
      {"victory message closed",
       won,
       [](TestScene& t) { t.CloseVictoryMessage(); },
       GameState::STOPPED,
       {"effect 1", "flush levelConfig=1"}},
      {"RESET",
       lost,
       [](TestScene& t) { t.Answer(1); },
       GameState::STOPPED,
       {"effect 1", "flush levelConfig=1"}},
      {"defeat, MENU",
       lost,
       [](TestScene& t) { t.Answer(0); },
       GameState::HIDDEN,
       {"effect 1", "music 0"}},
      {"pause, NO", paused, [](TestScene& t) { t.Answer(1); }, GameState::STOPPED, {"effect 1"}},
      {"pause, YES",
       paused,
       [](TestScene& t) { t.Answer(0); },
       GameState::HIDDEN,
       {"effect 1", "music 0"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartedGame t;
    row.reach(t);
    // Taken after `reach`, so that the "music 6" and "effect 1" of an earlier PLAY do not count
    // towards the row's own event.
    const std::size_t mark = t.Mark();
    row.event(t);
    EXPECT_EQ(t.gameplay.gameState, row.to);
    EXPECT_TRUE(TraceMatches(t.TraceSince(mark), row.trace));
  }
}

TEST_F(GameFlowTest, AModalWindowHoldsTheScreenStill) {
  NewGame();
  Peer::PressPlay(gameplay);
  help.ShowHint();
  const Vec2 home = Board()[0].head.position.Center();
  // Only the game screen is ticked, so the hint stays up for all 20 frames. The heads must stand
  // still while the state remains RUNNING.
  for (int i = 0; i < 20; ++i) Ticks({&gameplay});
  EXPECT_EQ(Board()[0].head.position.Center(), home);
  EXPECT_EQ(gameplay.gameState, GameState::RUNNING);
}

TEST_F(GameFlowTest, BackToTheMenuShowsItAndClearsTheBoard) {
  NewGame();
  // Level 1 has no rungs of its own; without this one the check for empty columns would pass even
  // if nothing were cleared.
  AddRung(Board(), 1, 250.0f);
  Peer::PressMenu(gameplay);
  // Answers are button indices from the left: 0 is YES in the pause question and MENU after a
  // defeat.
  Answer(0);
  EXPECT_EQ(mainMenu.state, MainMenu::MenuState::VISIBLE);
  for (const auto& column : Board()) EXPECT_TRUE(column.lineDrawn.empty());
  EXPECT_FALSE(Peer::WaitingPaused(gameplay));
}

// Levels 20, 35 and 50 unlock packages 2, 3 and 4. Only a package that is still LOCKED brings the
// longer message, effect 5 instead of 4 and, if switched on, the vibration. In the fifth row
// package 2 is UNLOCKED beforehand, so level 20 gives the plain text and effect 4 although
// vibration is on.
TEST_F(GameFlowTest, VictoryMessagesAndUnlocksByLevelInBothLanguages) {
  const std::string en = "CONGRATULATIONS!\n\nYOU HAVE EARNED 10 COINS.";
  const std::string pt = "PARABÉNS!\n\nVOCÊ GANHOU 10 MOEDAS.";
  const std::string enNew = en + "\nTHERE IS A NEW PACKAGE AVAILABLE FOR PURCHASE!";
  const std::string ptNew = pt + "\nHÁ UM NOVO PACOTE DISPONÍVEL PARA COMPRA!";
  struct Row {
    int level;
    // 0 is Portuguese and 1 is English, here and in the table of dialogs below.
    int language;
    bool vibration;
    PackageState before;  // of the package the level unlocks (package 2 for other levels)
    std::string message;
    std::vector<std::string> effects;
    PackageState after;
  };
  using S = PackageState;
  const std::vector<Row> rows = {
      {20, 1, true, S::LOCKED, enNew, {"vibrate", "effect 5"}, S::UNLOCKED},
      {20, 0, false, S::LOCKED, ptNew, {"effect 5"}, S::UNLOCKED},
      {35, 1, false, S::LOCKED, enNew, {"effect 5"}, S::UNLOCKED},
      {50, 0, true, S::LOCKED, ptNew, {"vibrate", "effect 5"}, S::UNLOCKED},
      {20, 1, true, S::UNLOCKED, en, {"effect 4"}, S::UNLOCKED},
      {35, 0, true, S::ACQUIRED, pt, {"effect 4"}, S::ACQUIRED},
      {21, 1, true, S::LOCKED, en, {"effect 4"}, S::LOCKED},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level) + " language " +
                 std::to_string(row.language));
    StartedGame t;
    const std::size_t unlocks = row.level == 35 ? 3 : row.level == 50 ? 4 : 2;
    t.NewGame();
    t.packageMenu.package[unlocks].SetState(t.gameplay.character, row.before);
    Globals::language = row.language;
    Globals::vibration = row.vibration;
    Peer::LoadLevel(t.gameplay, row.level, false);
    // LoadLevel deals the heads and bodies anew, so solving the board any earlier would be undone.
    t.SolveBoard();
    Peer::PressPlay(t.gameplay);
    const std::size_t mark = t.Mark();
    t.RunHeads();
    ASSERT_EQ(t.gameplay.gameState, GameState::VICTORY);

    EXPECT_EQ(MessageBoxTestPeer::Text(t.messageBox), row.message);
    EXPECT_EQ(MessageBoxTestPeer::Button(t.messageBox),
              row.language == 0 ? "PRÓXIMO NÍVEL" : "NEXT LEVEL");
    EXPECT_FALSE(MessageBoxTestPeer::Dims(t.messageBox)) << "the won board is dimmed";
    std::vector<std::string> effects;
    // Music and store lines are dropped but the order of the rest is kept, so "vibrate" has to
    // come before "effect 5".
    for (const std::string& line : t.TraceSince(mark)) {
      if (line.rfind("effect", 0) == 0 || line == "vibrate") effects.push_back(line);
    }
    EXPECT_EQ(effects, row.effects);
    EXPECT_EQ(t.packageMenu.package[unlocks].GetState(), row.after);
    const bool unlocked = row.before != row.after;
    // The new state must reach the store only when the victory changed it. For the other rows -99
    // is expected, not the state that SetState gave the package above.
    EXPECT_EQ(t.StoredInt("package" + std::to_string(unlocks)),
              unlocked ? static_cast<int>(row.after) : -99);
  }
}

TEST_F(GameFlowTest, DialogsAskInTheCurrentLanguageAndTheFirstLevelsPauseIsShort) {
  struct Row {
    const char* name;
    int level;
    int language;
    bool lose;
    std::string message;
    std::vector<std::string> buttons;
  };
  const std::vector<Row> rows = {
      {"pause, level 1", 1, 1, false, "BACK TO THE MENU?", {"YES", "NO"}},
      {"pause, level 1, pt", 1, 0, false, "VOLTAR PARA O MENU?", {"SIM", "NÃO"}},
      {"pause, level 2",
       2,
       1,
       false,
       "BACK TO THE MENU?\n\nYOU MAY CONTINUE THIS GAME LATER ACCESSING THE "
       "OPTION 'RESUME GAME' "
       "FROM MENU.",
       {"YES", "NO"}},
      {"pause, level 9, pt",
       9,
       0,
       false,
       "VOLTAR PARA O MENU?\n\nVOCÊ PODERÁ CONTINUAR ESSE JOGO MAIS TARDE "
       "ACESSANDO A OPÇÃO "
       "'CONTINUAR' DO MENU.",
       {"SIM", "NÃO"}},
      {"defeat", 1, 1, true, "OOPS, YOU LOST.", {"MENU", "RESET"}},
      {"defeat, pt", 4, 0, true, "OPS, VOCÊ PERDEU.", {"MENU", "REINICIAR"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartedGame t;
    t.NewGame();
    Globals::language = row.language;
    // NewGame already stands at level 1, so only the other levels need loading.
    if (row.level != 1) Peer::LoadLevel(t.gameplay, row.level, false);
    if (row.lose) {
      t.LoseLevel();
    } else {
      Peer::PressMenu(t.gameplay);
    }
    // Nothing has been answered yet, and 0 is a valid button index, so an open question has to
    // report -1.
    EXPECT_EQ(t.messageDialog.GetResult(), -1);
    EXPECT_EQ(MessageDialogTestPeer::Text(t.messageDialog), row.message);
    EXPECT_EQ(MessageDialogTestPeer::Buttons(t.messageDialog), row.buttons);
    EXPECT_EQ(MessageDialogTestPeer::Dims(t.messageDialog), !row.lose)
        << "a question dims the board, a defeat leaves it in sight";
  }
}

TEST_F(GameFlowTest, ADefeatStoresNothingAndSendsThePlayerBackToLevel1) {
  NewGame();
  WinLevel();
  CloseVictoryMessage();
  WinLevel();
  CloseVictoryMessage();
  ASSERT_EQ(Level(), 3);
  ASSERT_EQ(StoredInt("savedLevel"), 3);
  const int coins = StoredInt("credits");

  // In the transition table PLAY flushes savedLevel and levelConfig=0 while a wrong head flushes
  // nothing. The store is thus back at level 1 before the heads arrive, and the defeat itself adds
  // no write. Coins and levelRecord keep what the two victories earned.
  LoseLevel();
  EXPECT_EQ(StoredInt("savedLevel"), 1);
  EXPECT_EQ(StoredInt("levelConfig"), 0);
  EXPECT_EQ(StoredInt("credits"), coins);
  EXPECT_EQ(StoredInt("levelRecord"), 3);

  Answer(1);
  EXPECT_EQ(Level(), 1);
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  for (const auto& column : Board()) EXPECT_TRUE(column.lineDrawn.empty());
}

TEST_F(GameFlowTest, TheBackKeyThatClosesTheHelpDoesNotPauseInEitherTickOrder) {
  // If the help ticks first, it has already closed when the game screen sees the same press; if it
  // ticks second, it is still open. Neither case may pause the game.
  const std::vector<std::vector<platform::Component*>> orders = {{&help, &gameplay},
                                                                 {&gameplay, &help}};
  for (const auto& order : orders) {
    NewGame();
    help.ShowHint();
    const std::size_t mark = Mark();
    PressBack();
    Ticks(order);
    EXPECT_TRUE(GUIClass::active);
    EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
    // Pausing would have left "effect 2" in the trace, so an empty one confirms that the help used
    // up the press.
    EXPECT_TRUE(TraceSince(mark).empty());

    // The next press is the game screen's.
    PressBack();
    Ticks(order);
    EXPECT_EQ(gameplay.gameState, GameState::PAUSED);
    // YES leads back to the hidden state, from which the next order starts its own new game.
    Answer(0);
  }
}

TEST_F(GameFlowTest, AnAnswerReadInTheFrameOfABackKeyIsNotLost) {
  NewGame();
  LoseLevel();
  // Hides the dialog with answer 0, MENU, but without a tick, so the answer and the back key are
  // both waiting when the single tick below runs.
  messageDialog.Hide(0);
  PressBack();
  Ticks();
  EXPECT_EQ(gameplay.gameState, GameState::HIDDEN);
  EXPECT_EQ(mainMenu.state, MainMenu::MenuState::VISIBLE);
}

// Builds the whole configuration in one expression, as LoneGameScreen needs it in its initialiser
// list.
platform::DummyDevice::Config ScreenOfHeight(int height) {
  platform::DummyDevice::Config config;
  config.width = kWidth;
  config.height = height;
  return config;
}

// The game screen over the test board on a device and renderer kWidth wide and `height` high,
// with no other service installed.
struct LoneGameScreen {
  explicit LoneGameScreen(int height)
      : device(ScreenOfHeight(height), nullptr), renderer(kWidth, height) {
    platform::Services services;
    services.device = &device;
    services.renderer = &renderer;
    // The installed services point at members of this object and the destructor does not take them
    // back, so whoever creates a LoneGameScreen must install the previous services again.
    platform::Install(services);
    gameplay.backgroundRect.sizeMode = GUIClass::ModeType::PERCENT;
    gameplay.backgroundRect.width = 100.0f;
    gameplay.backgroundRect.height = 100.0f;
    gameplay.lineDrawnHeader = MakeBoard();
  }

  // Declared before `gameplay`, so that the device and the renderer are destroyed after the screen
  // that uses them.
  platform::DummyDevice device;
  platform::RecordingRenderer renderer;
  Gameplay gameplay;
};

// The layout against the screen height, with the test board.
TEST(GameplayCalculate, ScalesSpeedAndLineWidthToTheScreenAndSizesTheBoardPicture) {
  // The rows fix two different scales. Speed grows by height / 300: 150 at 480 high gives 240.
  // Line width grows by height / 320 and is cut to a whole number: 2 at 1200 high is 7.5, so 7. In
  // the last row 2,000,000,000 would double to a value beyond int32_t, and the result is held at 1
  // << 30.
  struct Row {
    int height;
    int32_t lineWidth;
    float speed;
    int32_t scaledLineWidth;
    float scaledSpeed;
  };
  const std::vector<Row> rows = {
      {640, 3, 150.0f, 6, 320.0f},
      {480, 3, 150.0f, 4, 240.0f},
      {1200, 2, 150.0f, 7, 600.0f},
      {640, 2'000'000'000, 1.0f, 1 << 30, 640.0f / 300.0f},
  };
  const platform::Services previous = platform::Installed();
  for (const Row& row : rows) {
    SCOPED_TRACE("height " + std::to_string(row.height));
    LoneGameScreen screen(row.height);
    Gameplay& gameplay = screen.gameplay;
    // Calculate overwrites lineWidth and speed with their scaled values, so they are set just
    // before the call, on a new screen for each row.
    gameplay.lineWidth = row.lineWidth;
    gameplay.speed = row.speed;
    gameplay.headOffset = 0.25f;
    gameplay.Calculate();
    EXPECT_EQ(gameplay.lineWidth, row.scaledLineWidth);
    EXPECT_FLOAT_EQ(gameplay.speed, row.scaledSpeed);
    // 0.25 gives 20 pixels at all three heights, so the offset is a share of a length that does
    // not follow the screen height.
    EXPECT_FLOAT_EQ(Peer::HeadOffsetPixels(gameplay), 20.0f);
    EXPECT_EQ(gameplay.backgroundRect.realHeight, row.height);
    // However large the asset values, the picture is no larger than the screen.
    ASSERT_TRUE(Peer::SavedLines(gameplay));
    EXPECT_LE(Peer::SavedLines(gameplay)->Height(), row.height);
  }

  // 640 high: from the left edge of body 0 to one past the right edge of body
  // 3, from the top of the screen to lineWidth below the screen's height above
  // the strips' top.
  LoneGameScreen screen(kHeight);
  Gameplay& gameplay = screen.gameplay;
  gameplay.lineWidth = 3;
  gameplay.menuButton.sizeMode = GUIClass::ModeType::PERCENT;
  gameplay.menuButton.width = 10.0f;
  gameplay.Calculate();
  // With body 3 ending at 790, the width is 790 - 130 + 1 = 661. The height is 640 - 100 + 6 =
  // 546, where 100 is the strips' top and 6 the line width of 3 after scaling.
  EXPECT_EQ(Peer::SavedLinesRect(gameplay), (RectF{130.0f, 0.0f, 661.0f, 546.0f}));
  const platform::TexturePtr picture = Peer::SavedLines(gameplay);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 661);
  EXPECT_EQ(picture->Height(), 546);
  EXPECT_EQ(picture->Format(), platform::PixelFormat::RGB8);
  // Buttons are sized against the 3:2 width of the screen height: 10 % of 960.
  EXPECT_EQ(gameplay.menuButton.realWidth, 96);
  // Runs while `screen` still exists, so the installed services do not point at its device and
  // renderer once they are destroyed.
  platform::Install(previous);
}

}  // namespace
}  // namespace test_support
