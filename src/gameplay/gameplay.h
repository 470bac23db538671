#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "layout/gui_class.h"
#include "platform/component.h"
#include "platform/texture.h"
#include "platform/types.h"

class MainMenu;

// The background picture of `level` among `pictures` of them.
int32_t BackgroundIndexOf(int32_t level, std::size_t pictures);

// The game screen: the board, its state machine, level setup, touch input and drawing.
class Gameplay : public platform::Component {
 public:
  // Read by the coin counter, which shows the record only while HIDDEN.
  GameplayClass::GameState gameState{};
  // Asset values; Calculate scales both once to the screen height.
  int32_t lineWidth = 1;
  float speed = 1.0f;
  std::vector<GameplayClass::Character> character;
  // One picture per block of five levels, in turn.
  std::vector<platform::TexturePtr> backgroundImage;
  GUIClass::Rectangle backgroundRect;
  std::vector<GameplayClass::LineDrawnHeader> lineDrawnHeader;
  platform::TexturePtr lineTexture;
  platform::TexturePtr lineHeaderTexture;
  // The tile of the columns' poles, one for each background in turn; may be empty.
  std::vector<platform::TexturePtr> columnTexture;
  // Fraction of a body's height by which a resting head sits lower.
  float headOffset = 0.0f;
  GUIClass::Rectangle menuButton;
  GUIClass::Rectangle playButton;
  GUIClass::Rectangle levelLabel;
  MainMenu* mainMenu = nullptr;

  void Init() override;
  // The level on the board.
  int32_t Level() const { return level; }
  void Calculate();
  void Show(bool resume, int package);
  void Hide();
  void Tick() override;
  void DrawGui() override;

 private:
  // Game flow.
  void Play();
  void Victory();
  void Lose();
  void Pause();
  bool VerifyPackages();
  // The two halves of Tick: the descent, and the answers of the open message or dialog.
  void MoveHeads();
  void AnswerPlayer();
  void BackToMenu();

  // Level setup.
  void LoadLevel(int _level, bool resume);
  void LoadLevelConfig();
  void LoadLevelCharacter();
  void Shuffle();
  void LoadLevelLines();
  // Keeps the stored board whole but for rungs that cross or meet one above them between the
  // same two columns (a head could go round them); says in one log line how many it left out.
  void LeaveOutCrossingRungs();

  // Touch input.
  void MyInput();
  bool CanDrawn(const std::vector<GameplayClass::LineDrawn>& listA,
                const std::vector<GameplayClass::LineDrawn>& listB, float ini, float end) const;
  // The steps of MyInput: the verdict for a rung ending on `column` at `y`, the coloured
  // line under the finger, and the release that places an accepted rung.
  bool CanDrawnAt(std::size_t column, float y) const;
  void DrawPreview(bool began, bool accepted, bool elsewhere, Vec2 finger);
  void ReleaseRung(bool accepted);
  void PlaceRung(std::size_t leftColumn);
  // Tells the platform where the keyboard's cursor may draw (the columns' touch areas, moved
  // in steps of the minimum gap) and which button its shortcut presses (PLAY).
  void OfferBoardToKeyboard() const;

  // Rendering.
  void SaveLines(RectF source, int destX, int destY);
  // The rungs and bodies: from the captured picture once there is one, else from the lists.
  void DrawBoard();
  // The pole tile of the current background, null when the scene has none.
  const platform::TexturePtr* ColumnTexture() const;
  // Folds what the repaint drew into the picture: the whole board, or a new rung's strip.
  void CaptureBoard();

  int32_t level = 0;
  platform::TexturePtr savedLines;
  RectF savedLinesRect;
  bool canSave = false;
  bool saved = false;
  bool drawing = false;
  // The left-column entry of the last rung placed by touch and not yet captured.
  std::optional<GameplayClass::LineDrawn> lastLineDrawn;
  std::vector<int32_t> lastHeadTarget;
  std::vector<int32_t> configHead;
  std::vector<int32_t> configBody;
  float _headOffset = 0.0f;
  bool waitingVictory = false;
  bool waitingLose = false;
  bool waitingPaused = false;
  int32_t backgroundIndex = 0;

  friend struct GameplayTestPeer;
};
