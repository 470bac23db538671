#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"

// The private side of the game screen, for the tests of test_gameplay. One definition for the
// whole test program: every test file that needs it includes this header.
struct GameplayTestPeer {
  using LineDrawn = GameplayClass::LineDrawn;

  // --- fields -----------------------------------------------------------------------------
  static int32_t& Level(Gameplay& g) { return g.level; }
  // Bind the result to a reference to change the screen's own list; a plain `auto` makes a copy,
  // and edits to that are lost.
  static std::vector<int32_t>& LastHeadTarget(Gameplay& g) { return g.lastHeadTarget; }
  static std::vector<int32_t>& ConfigHead(Gameplay& g) { return g.configHead; }
  static std::vector<int32_t>& ConfigBody(Gameplay& g) { return g.configBody; }
  static int32_t BackgroundIndex(const Gameplay& g) { return g.backgroundIndex; }
  // A copy of the moment: call again after the screen has moved on.
  static float HeadOffsetPixels(const Gameplay& g) { return g._headOffset; }
  static bool WaitingVictory(const Gameplay& g) { return g.waitingVictory; }
  static bool WaitingLose(const Gameplay& g) { return g.waitingLose; }
  static bool WaitingPaused(const Gameplay& g) { return g.waitingPaused; }
  static bool& CanSave(Gameplay& g) { return g.canSave; }
  static bool& Saved(Gameplay& g) { return g.saved; }
  static bool& Drawing(Gameplay& g) { return g.drawing; }
  // Hands out the optional itself, so a test can tell an empty one from a line, or reset it. Check
  // that it holds a value before reading through it.
  static std::optional<LineDrawn>& LastLineDrawn(Gameplay& g) { return g.lastLineDrawn; }
  static platform::TexturePtr& SavedLines(Gameplay& g) { return g.savedLines; }
  static RectF& SavedLinesRect(Gameplay& g) { return g.savedLinesRect; }

  // --- the buttons, without a GUI pass ----------------------------------------------------
  static void PressPlay(Gameplay& g) { g.Play(); }
  // Goes to Pause, not to a function named after the menu.
  static void PressMenu(Gameplay& g) { g.Pause(); }

  // --- level setup ------------------------------------------------------------------------
  static void LoadLevel(Gameplay& g, int level, bool resume) { g.LoadLevel(level, resume); }
  // This and the next three run one step alone. No other step is run first, so a test must put the
  // fields it relies on in place, for instance through Level or ConfigHead.
  static void LoadLevelConfig(Gameplay& g) { g.LoadLevelConfig(); }
  static void LoadLevelCharacter(Gameplay& g) { g.LoadLevelCharacter(); }
  static void Shuffle(Gameplay& g) { g.Shuffle(); }
  static void LoadLevelLines(Gameplay& g) { g.LoadLevelLines(); }

  // --- touch input and rendering ----------------------------------------------------------
  static void MyInput(Gameplay& g) { g.MyInput(); }
  // Both lists come from the caller, so a span can be tried against made-up lines without drawing
  // them on the board.
  static bool CanDrawn(const Gameplay& g, const std::vector<LineDrawn>& listA,
                       const std::vector<LineDrawn>& listB, float ini, float end) {
    return g.CanDrawn(listA, listB, ini, end);
  }
  static void SaveLines(Gameplay& g, RectF source, int destX, int destY) {
    g.SaveLines(source, destX, destY);
  }
};

// What the modal windows were last asked to show.
struct MessageBoxTestPeer {
  static const std::string& Text(const MessageBox& box) { return box.messageText; }
  static const std::string& Button(const MessageBox& box) { return box.buttonCaption; }
  // A question dims the screen; a level's result leaves the board in sight.
  static bool Dims(const MessageBox& box) { return box.dim; }
};

struct MessageDialogTestPeer {
  static const std::string& Text(const MessageDialog& dialog) { return dialog.messageText; }
  static const std::vector<std::string>& Buttons(const MessageDialog& dialog) {
    return dialog.buttonCaption;
  }
  static bool Dims(const MessageDialog& dialog) { return dialog.dim; }
};
