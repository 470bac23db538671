#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/package_state.h"
#include "layout/gui_class.h"
#include "platform/texture.h"
#include "platform/types.h"

// Holder of the board types: four columns with a head, a body and rung ends each.
class GameplayClass {
 public:
  enum class GameState : int32_t {
    STOPPED = 0,
    RUNNING = 1,
    VICTORY = 2,
    LOSE = 3,
    PAUSED = 4,
    HIDDEN = 5
  };
  enum class HeadState : int32_t { NORMAL = 0, CORRECT = 1, WRONG = 2 };

  class Character;
  class LineDrawn;
  class LineDrawnHeader;
  class Head;
  class Body;
};

// One character of the game, named everywhere by its index in the game screen's list.
class GameplayClass::Character {
 public:
  platform::TexturePtr correctHead;  // may be null
  platform::TexturePtr wrongHead;    // may be null
  platform::TexturePtr normalHead;
  platform::TexturePtr body;
  PackageState state = PackageState::LOCKED;
};

// One end of a rung, seen from the column that holds it.
class GameplayClass::LineDrawn {
 public:
  LineDrawn() = default;
  LineDrawn(Vec2 _lineIni, Vec2 _lineEnd, bool _left);

  Vec2 lineIni;       // on the holding column
  Vec2 lineEnd;       // on the neighbouring column
  bool left = false;  // true: the neighbour is the column to the right
};

class GameplayClass::Body {
 public:
  GUIClass::Rectangle position;  // its top edge is where the heads stop
  int32_t character = 0;

  void Start(int parentWidth, int parentHeight);
  void Set(int _character);
};

// A head and its descent, leg by leg, down the columns and across the rungs.
class GameplayClass::Head {
 public:
  GUIClass::Rectangle position;
  HeadState state = HeadState::NORMAL;
  int32_t character = 0;
  int32_t line = 0;  // column the head is on

  void Start(int parentWidth, int parentHeight);
  void Set(int _line, int _character, int parentWidth, int parentHeight);

  void Play(const std::vector<LineDrawnHeader>& lineDrawnHeader, float _speed, float _headOffset);
  void SearchTarget(const std::vector<LineDrawnHeader>& lineDrawnHeader, float _headOffset);
  void Swap(const std::vector<LineDrawnHeader>& lineDrawnHeader);
  void CheckStatus(const std::vector<LineDrawnHeader>& lineDrawnHeader);
  // One frame of the descent; returns the state after it.
  HeadState Update(const std::vector<LineDrawnHeader>& lineDrawnHeader, float _headOffset);

 private:
  // Rung end the current leg leads to; these two mark the other kinds of leg.
  static constexpr int32_t kNoTarget = -1;  // crossing a rung: search next
  static constexpr int32_t kBody = -2;      // going down to the body

  float speed = 0.0f;
  float timeFactor = 0.0f;
  int32_t targetIndex = kNoTarget;
  Vec2 target;
  Vec2 iniPos;
  float interpolation = 0.0f;
  // Legs walked since Play: a route longer than the board's rungs allow goes round in a
  // circle and is ended as lost.
  int32_t legs = 0;

  bool TooManyLegs(const std::vector<LineDrawnHeader>& lineDrawnHeader);
};

// One column of the board.
class GameplayClass::LineDrawnHeader {
 public:
  Head head;
  GUIClass::Rectangle line;
  std::vector<LineDrawn> lineDrawn;  // sorted by lineIni.y, top to bottom
  Body body;
  float temp = 0.0f;  // y of a rung end being drawn on this column, 0 when none

  Vec2 Temp() const;
  void Clear();
  // Puts lineDrawn back in order after ends were added. A NaN height (from a damaged store)
  // sorts last, so the order stays strict and the sort cannot run off the list.
  void SortRungs();
  void Start(int parentWidth, int parentHeight);
  void Set(int _line, int _head, int _body, int parentWidth, int parentHeight);

  // --- drawing (from DrawGui only) -------------------------------------------------------
  // Every rung end of this column, each rung from its left end to its right, with end marks.
  void DrawLines(const platform::TexturePtr& lineTexture,
                 const platform::TexturePtr& lineHeaderTexture, int lineWidth) const;
  void DrawBody(const std::vector<Character>& character) const;
  // The picture of the head's state, where the descent has moved it.
  void DrawHead(const std::vector<Character>& character) const;
  // The column's pole, tiled with `texture` from the top of the line down behind the body, so
  // that it stands where the layout puts the column whatever the background's crop.
  void DrawColumn(const platform::TexturePtr& texture, int thickness) const;
  // One rung from its end on the left column to its end on the right, marks over both ends.
  static void DrawRung(const LineDrawn& rung, const platform::TexturePtr& lineTexture,
                       const platform::TexturePtr& lineHeaderTexture, int lineWidth);
};
