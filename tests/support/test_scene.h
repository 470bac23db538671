#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "layout/gui_class.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "menus/scene_links.h"
#include "platform/dummy/dummy_device.h"
#include "platform/gui/gui.h"
#include "platform/host.h"
#include "platform/services.h"
#include "state/globals.h"
#include "support/board_solver.h"
#include "support/gameplay_test_peer.h"
#include "support/headless_platform.h"

// The whole game wired as the scene file wires it, for the tests of the game screen and of the
// menus: every component, linked to the others, with silent clips, one-pixel pictures and
// rectangles in screen pixels, on the headless platform.
namespace test_support {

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

// The dummy device, with every random draw recorded; queued answers, when there are any,
// replace the generator's.
class RecordingDevice : public platform::Device {
 public:
  RecordingDevice(const platform::DummyDevice::Config& config, platform::Trace* trace)
      : inner_(config, trace) {}

  int ScreenWidth() const override { return inner_.ScreenWidth(); }
  int ScreenHeight() const override { return inner_.ScreenHeight(); }
  float DeltaTime() const override { return inner_.DeltaTime(); }
  int RandomRange(int min, int max) override;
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

// --- rectangles in screen pixels ------------------------------------------------------------

GUIClass::Rectangle Pixels(float left, float top, float width, float height,
                           const char* style = "Button");
// In whole pixels, with no style.
GUIClass::Rectangle PixelRect(int left, int top, int width, int height);
GUIClass::Rectangle WholeParent();
// The screen point at the middle of `rect`, laid out inside a group at `origin`.
inline Vec2 CentreOn(const GUIClass::Rectangle& rect, Vec2 origin = {}) {
  return rect.Center() + origin;
}
inline Vec2 OriginOf(const GUIClass::Rectangle& rect) {
  return {static_cast<float>(rect.realLeft), static_cast<float>(rect.realTop)};
}

// --- the board of the Board layout ----------------------------------------------------------
// A 960 x 640 screen whose background fills it. The column strips have an odd height, so that
// their middle and 50 % differ.
namespace board {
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
// The first rung ends the tests add lie this far apart, below everything on the board.
constexpr float kRungGap = 8.0f;
constexpr float kFrameTime = 0.05f;
}  // namespace board

inline int ColumnCentre(int c) {
  return 160 + 200 * c;
}

// Four laid-out columns: strips 20 wide, heads 60 x 60 above them centred on each strip,
// bodies 60 x 80 below. `Start` has been run against the full screen.
Columns MakeBoard();
// The column at whose body every head arrives by the rules of the descent, walked without
// moving the heads.
std::vector<int32_t> Routes(const Columns& columns);
// Adds the rung from height `onLeft` on column c to height `onRight` on column c + 1, each
// list kept sorted.
void AddRung(Columns& columns, int c, float onLeft, float onRight);
// The level rung at height y.
inline void AddRung(Columns& columns, int c, float y) {
  AddRung(columns, c, y, y);
}
// Runs the real descent of every head (Play, then Update each frame) until all have arrived,
// with the frame time of the installed device. Answers the column of each head.
std::vector<int32_t> Descend(Columns& columns, float speed);

// --- the screens of the Screens layout ------------------------------------------------------
// Wider than the game's 3:2, so the aspect-locked frame (1200 x 800) sits 150 pixels in and a
// rectangle placed inside it is somewhere else on the screen.
namespace screens {
constexpr int kWidth = 1500;
constexpr int kHeight = 800;
constexpr int kPackages = 3;
constexpr int kCharactersPerPackage = 4;
constexpr int kSlots = 2;
// Package 1 is for sale from the start, package 2 locked.
constexpr int kPrice1 = 150;
constexpr int kPrice2 = 300;
}  // namespace screens

class TestScene : public HeadlessPlatform {
 public:
  enum class Layout {
    // 960 x 640, a frame of 0.05 s: every screen's rectangles of the Screens layout, but the
    // board of `MakeBoard` and five packages of four characters without pictures. For the
    // game screen's tests, which reach it mostly without GUI events.
    Board,
    // 1500 x 800, a frame of 1/60 s: every screen laid out, three packages of four characters
    // with a picture each. For the tests that tap through the screens by the real host.
    Screens,
  };
  // The order in which the host runs the Tick hooks: the help's first or last.
  enum class TickOrder { HelpFirst, HelpLast };

  // The generator is seeded with 1 for the board, 0 for the screens.
  explicit TestScene(Layout layout = Layout::Board, TickOrder order = TickOrder::HelpLast);
  ~TestScene() override;

  // A new generator; the draws recorded so far are forgotten.
  void Reseed(std::uint32_t seed);

  // --- driven by the host -------------------------------------------------------------------
  // The Init hooks in the host's order, the main menu's last.
  void InitAll() { host.InitAll(); }
  // InitAll, then one frame so that a repaint exists.
  void Start() {
    InitAll();
    Frame();
  }
  // One frame of the real host: every Tick, every LateTick, the GUI events of every component.
  void Frame();
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A press and its release at `point` (screen pixels), then one frame more, so that the last
  // repaint shows what the tap did.
  void TapAt(Vec2 point);
  // Frames until the tracker has handed out every queued input, then one more.
  void Settle();
  void Tap(const GUIClass::Rectangle& rect, Vec2 origin = {}) { TapAt(CentreOn(rect, origin)); }
  // Rectangles placed inside the main menu's frames.
  void TapInFrame(const GUIClass::Rectangle& rect) { Tap(rect, OriginOf(mainMenu.aspectRect)); }
  void TapInBackground(const GUIClass::Rectangle& rect) {
    Tap(rect, OriginOf(mainMenu.background));
  }
  void TapDialog(int button) {
    Tap(messageDialog.button[static_cast<std::size_t>(button)], OriginOf(messageDialog.window));
  }
  void TapBoxButton() { Tap(messageBox.button, OriginOf(messageBox.window)); }
  void TapHelpButton() { Tap(help.helpButton); }
  // The back key goes down in the next frame.
  void Back() {
    input.KeyDown("escape");
    Settle();
  }

  // --- driven hook by hook ------------------------------------------------------------------
  // One frame without GUI events: every Tick in `order` (the default order when empty), then
  // every LateTick.
  void Ticks(std::vector<platform::Component*> order = {});
  void PressBack() { input.KeyDown("escape"); }
  using HeadlessPlatform::Event;
  // One GUI event in which only the game screen draws.
  void Event(platform::GuiEventType type);
  // The GUI events of one frame as the host runs them, each a pass of the game screen; the
  // renderer keeps what this frame drew.
  void GuiFrame();

  // --- the game -----------------------------------------------------------------------------
  // NEW GAME on the main menu with no saved game.
  void NewGame();
  // Adds below every rung on the board the rungs that lead each head to a body of its own
  // character, and answers how many it added.
  int SolveBoard();
  // Ticks until the heads have all arrived.
  void RunHeads();
  // PLAY on a solved board, then the descent.
  void WinLevel();
  // PLAY on a board that the deal leaves unsolved, then the descent.
  void LoseLevel();
  // The player closes the victory message; the next ticks set up the next level.
  void CloseVictoryMessage();
  // The player presses a button of the dialog; the next ticks read the answer.
  void Answer(int button);
  // A game saved at `level` with the package `selectedPackage` (-1: all), to be found by
  // Start. Its stored arrangement deals two characters, so that it can be resumed.
  void SeedSavedGame(int level, int selectedPackage);

  Columns& Board() { return gameplay.lineDrawnHeader; }
  int& Level() { return GameplayTestPeer::Level(gameplay); }
  std::vector<int32_t> BoardHeads() const;
  std::vector<int32_t> BoardBodies() const;

  // --- what the player sees and hears -------------------------------------------------------
  // The "effect N" lines from `mark` on.
  std::vector<int> EffectsSince(std::size_t mark) const;
  // The "music ..." lines from `mark` on.
  std::vector<std::string> MusicSince(std::size_t mark) const;
  bool QuitSince(std::size_t mark) const;
  // The texts of the last repaint.
  std::vector<std::string> Texts() const;
  bool Shows(const std::string& text) const;
  // The style a text of the last repaint was drawn in, or "" when it was not drawn.
  std::string StyleOf(const std::string& text) const;
  // The draws of `texture` in the last repaint.
  std::vector<platform::RecordedDraw> DrawsOf(const platform::TexturePtr& texture) const;
  bool Draws(const platform::TexturePtr& texture) const { return !DrawsOf(texture).empty(); }
  bool MenuShown() const { return mainMenu.state == MainMenu::MenuState::VISIBLE; }
  bool ShopShown() const { return packageMenu.state == MainMenu::MenuState::VISIBLE; }
  bool OptionsShown() const { return optionsMenu.state == MainMenu::MenuState::VISIBLE; }
  bool GameShown() const { return gameplay.gameState != GameState::HIDDEN; }

  const Layout layout;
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

  // The host of the components above (which it does not own).
  platform::Host host{gui, input, renderer};

  // The help button's look: drawn exactly when the button is.
  platform::TexturePtr helpButtonPicture;
  // Screens layout: one picture per character, heads and bodies told apart by address.
  std::vector<platform::TexturePtr> headPictures;
  std::vector<platform::TexturePtr> bodyPictures;

 private:
  platform::TexturePtr Picture();
  void Wire();
  SceneComponents Components();
  void FillSkin();
  void FillClips();
  void FillMainMenu();
  void FillGameplay();
  void FillShop();
  void FillOptions();
  void FillHelp();
  void FillModalWindows();
  void FillCredits();
  void FillBoardLayout();
  void AddComponents(TickOrder order);

  bool wasActive_ = false;
};

// A test with one scene of the Board layout, not yet started.
class BoardSceneTest : public ::testing::Test, public TestScene {};

// A test with one scene of the Screens layout, not yet started.
class ScreensSceneTest : public ::testing::Test, public TestScene {
 public:
  ScreensSceneTest() : TestScene(Layout::Screens) {}
};

}  // namespace test_support
