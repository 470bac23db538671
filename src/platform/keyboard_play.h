#pragma once

#include <cstddef>
#include <string_view>

#include "platform/gui/gui.h"
#include "platform/touch_tracker.h"
#include "platform/types.h"

namespace platform {

// Plays the game from the keyboard by making the touches the keys stand for, so that the game
// sees nothing but presses and drags and keeps every rule of its own. The keys:
//   tab, shift+tab        the next or previous stop: the board (where the screen has one),
//                         then every button that takes a press, in drawn order
//   left, right, up, down on a button: the nearest button that way; on the board: the
//                         cursor's column, and its height in steps of the least gap between
//                         two ends (during a drag they move the free end)
//   enter, space          press the button in focus; on the board, put a finger down at the
//                         cursor, and lift it where the cursor has gone
//   p                     press the screen's shortcut (the board's PLAY)
//   escape                the back key, as it is
// Nothing shows until the first key: for mouse and touch everything stays as it was.
class KeyboardPlay {
 public:
  KeyboardPlay(TouchTracker& tracker, Gui& gui) : tracker_(tracker), gui_(gui) {}

  // False for a key this has no use for.
  bool Key(std::string_view key);
  // Before every frame: follows what the last repaint drew and places the focus ring.
  void BeforeFrame();

  // Whether the board has the focus, and where its cursor stands (screen pixels).
  bool OnBoard() const { return onBoard_; }
  Vec2 Cursor() const;
  bool Dragging() const { return dragging_; }

 private:
  const KeyboardTargets& Targets() const { return gui_.LastRepaintTargets(); }
  // Stops: the board (when there is one) first, then the buttons.
  void Step(int by);
  void Arrow(int dx, int dy);
  void Press();
  void Tap(const RectF& rect);
  void Follow();
  void KeepCursorOnBoard();
  RectF Ring() const;

  TouchTracker& tracker_;
  Gui& gui_;
  bool shown_ = false;
  bool onBoard_ = false;
  std::size_t button_ = 0;
  RectF focused_;  // the button in focus as last drawn, to find it in the next repaint
  bool hadBoard_ = false;
  std::size_t column_ = 0;
  float y_ = 0.0f;
  bool heightChosen_ = false;
  bool dragging_ = false;
  // Where the finger went down, and where the cursor stood in the last repaint's board.
  std::size_t startColumn_ = 0;
  float startY_ = 0.0f;
  Vec2 lastCursor_;
};

}  // namespace platform
