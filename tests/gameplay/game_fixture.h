#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/gameplay.h"
#include "gameplay_test_peer.h"
#include "layout/gui_class.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/dummy/dummy_device.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"
#include "support/headless_platform.h"

namespace game_test {

using Columns = std::vector<GameplayClass::LineDrawnHeader>;
using GameState = GameplayClass::GameState;
using HeadState = GameplayClass::HeadState;

// One draw of the random generator: its range and what it answered.
struct Draw {
  int min = 0;
  int max = 0;
  int value = 0;
  friend bool operator==(const Draw& a, const Draw& b) {
    return a.min == b.min && a.max == b.max && a.value == b.value;
  }
};

// The headless device, with every random draw recorded; queued answers, when
// there are any, replace the generator's.
class RecordingDevice : public platform::Device {
 public:
  RecordingDevice(const platform::DummyDevice::Config& config, platform::Trace* trace)
      : inner_(config, trace) {}

  int ScreenWidth() const override { return inner_.ScreenWidth(); }
  int ScreenHeight() const override { return inner_.ScreenHeight(); }
  float DeltaTime() const override { return inner_.DeltaTime(); }
  int RandomRange(int min, int max) override {
    int value = inner_.RandomRange(min, max);
    if (!queued_.empty()) {
      value = queued_.front();
      queued_.pop_front();
    }
    draws_.push_back({min, max, value});
    return value;
  }
  void Vibrate() override { inner_.Vibrate(); }
  platform::SystemLanguage GetSystemLanguage() const override { return inner_.GetSystemLanguage(); }
  void Quit() override { inner_.Quit(); }
  bool QuitRequested() const override { return inner_.QuitRequested(); }
  void Log(const std::string& line) override { inner_.Log(line); }

  void Queue(std::vector<int> values) {
    queued_.insert(queued_.end(), values.begin(), values.end());
  }
  std::vector<Draw>& Draws() { return draws_; }

 private:
  platform::DummyDevice inner_;
  std::deque<int> queued_;
  std::vector<Draw> draws_;
};

// Geometry of the test board, in pixels of a 960 x 640 screen whose background
// fills it. The column strips have an odd height, so that their middle and 50 %
// differ.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kColumnCount = 4;
constexpr int kLineTop = 100;
constexpr int kLineHeight = 401;
constexpr int kBodyTop = 520;
// Where every head stands before its descent.
constexpr float kHomeCentreY = 50.0f;
constexpr int kCharacters = 20;
constexpr int kPackages = 5;
// The first rung ends the tests add lie this far apart, below everything on the
// board.
constexpr float kRungGap = 8.0f;

inline int ColumnCentre(int c) {
  return 160 + 200 * c;
}

GUIClass::Rectangle PixelRect(int left, int top, int width, int height);

// Four laid-out columns: strips 20 wide, heads 60 x 60 above them centred on
// each strip, bodies 60 x 80 below. `Start` has been run against the full
// screen.
Columns MakeBoard();

// The column at whose body every head arrives by the rules of the descent,
// walked without moving the heads: from the home centre down, across the first
// rung end strictly below.
std::vector<int32_t> Routes(const Columns& columns);

// Adds the rung from height `onLeft` on column c to height `onRight` on column
// c + 1, each list kept sorted.
void AddRung(Columns& columns, int c, float onLeft, float onRight);
// The level rung at height y.
inline void AddRung(Columns& columns, int c, float y) {
  AddRung(columns, c, y, y);
}

// Runs the real descent of every head (Play, then Update each frame) until all
// have arrived, with the frame time of the installed device. Answers the column
// of each head.
std::vector<int32_t> Descend(Columns& columns, float speed);

// The whole game wired as the scene wires it, on the headless platform with a
// recording device of fixed frame time, installed for the game's lifetime.
class Game : public test_support::HeadlessPlatform {
 public:
  explicit Game(std::uint32_t seed = 1);

  // A new generator; the draws recorded so far are forgotten.
  void Reseed(std::uint32_t seed);
  // The components' Init hooks, the main menu's last, as the host runs them.
  void Start();
  // One frame without GUI events: every Tick in `order` (the default order when
  // empty), then every LateTick.
  void Frame(std::vector<platform::Component*> order = {});
  void PressBack() { input.KeyDown("escape"); }
  // One GUI event in which only the game screen draws.
  void Event(platform::GuiEventType type);
  // The GUI events of one frame as the host runs them, each a pass of the game
  // screen; the renderer keeps what this frame drew.
  void GuiFrame();
  // NEW GAME on the main menu with no saved game.
  void NewGame();
  // Adds below every rung on the board the rungs that lead each head to a body
  // of its own character, and answers how many it added.
  int SolveBoard();
  // Frames until the heads have all arrived.
  void RunHeads();
  // PLAY on a solved board, then the descent.
  void WinLevel();
  // PLAY on a board that the deal leaves unsolved, then the descent.
  void LoseLevel();
  // The player closes the victory message; the next frame sets up the next
  // level.
  void CloseVictoryMessage();
  // The player presses a button of the dialog; the next frame reads the answer.
  void Answer(int button);

  Columns& Board() { return gameplay.lineDrawnHeader; }
  int& Level() { return GameplayTestPeer::Level(gameplay); }
  std::vector<int32_t> BoardHeads() const;
  std::vector<int32_t> BoardBodies() const;

  std::unique_ptr<RecordingDevice> device;

  MainMenu mainMenu;
  Gameplay gameplay;
  PackageMenu packageMenu;
  OptionsMenu optionsMenu;
  HelpClass help;
  Credits credits;
  MessageBox messageBox;
  MessageDialog messageDialog;
  AudioManager audioManager;

 private:
  void FillAssets();
};

// A test with one game, not yet started.
class GameFixture : public ::testing::Test, public Game {};

}  // namespace game_test
