#include "platform/keyboard_play.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

Vec2 CentreOf(const RectF& rect) {
  return {rect.x + std::floor(rect.width / 2.0f), rect.y + std::floor(rect.height / 2.0f)};
}

// The lowest row a finger can touch on the strip.
float LastRow(const RectF& lane) {
  return lane.y + std::max(0.0f, std::ceil(lane.height) - 1.0f);
}

float Along(Vec2 d, int dx, int dy) {
  return d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
}

// The button whose centre is nearest to `from`; with a direction, nearest among those that lie
// that way, a step off the line counting double. The current one when none lies that way.
std::size_t Nearest(const std::vector<RectF>& buttons, Vec2 from, int dx, int dy) {
  const bool anyWay = dx == 0 && dy == 0;
  std::size_t best = 0;
  float bestCost = -1.0f;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Vec2 d = CentreOf(buttons[i]) - from;
    const float ahead = Along(d, dx, dy);
    if (!anyWay && !(ahead > 0.5f)) continue;
    const float across = anyWay ? 0.0f : std::fabs(Along(d, dy, dx));
    const float cost = anyWay ? d.x * d.x + d.y * d.y : ahead + 2.0f * across;
    if (bestCost < 0.0f || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  if (bestCost < 0.0f) {
    // Nothing lies that way: the focus stays.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      if (CentreOf(buttons[i]) == from) return i;
    }
  }
  return best;
}

}  // namespace

bool KeyboardPlay::Key(std::string_view key) {
  if (key == "escape") {
    // A finger held by the keyboard is lifted over the column it went down on, which draws
    // nothing, before the back key goes.
    if (dragging_) {
      column_ = startColumn_;
      y_ = startY_;
      tracker_.PointerMove(Cursor());
      tracker_.PointerUp(Cursor());
      dragging_ = false;
    }
    tracker_.KeyDown("escape");
    return true;
  }
  const bool known = key == "tab" || key == "shift+tab" || key == "left" || key == "right" ||
                     key == "up" || key == "down" || key == "enter" || key == "space" || key == "p";
  if (!known) return false;
  const bool firstKey = !shown_;
  shown_ = true;
  Follow();
  if (key == "enter" || key == "space") {
    Press();
  } else if (key == "p") {
    if (Targets().hasShortcut && !dragging_) Tap(Targets().shortcut);
  } else if (!firstKey) {
    // The first move only shows where the focus stands.
    if (key == "tab") Step(1);
    if (key == "shift+tab") Step(-1);
    if (key == "left") Arrow(-1, 0);
    if (key == "right") Arrow(1, 0);
    if (key == "up") Arrow(0, -1);
    if (key == "down") Arrow(0, 1);
  }
  gui_.SetFocusRing(Ring());
  return true;
}

void KeyboardPlay::BeforeFrame() {
  if (!shown_) return;
  Follow();
  gui_.SetFocusRing(Ring());
}

Vec2 KeyboardPlay::Cursor() const {
  const KeyboardTargets& t = Targets();
  if (column_ >= t.lanes.size()) return {};
  const RectF& lane = t.lanes[column_];
  return {lane.x + std::floor(lane.width / 2.0f), y_};
}

void KeyboardPlay::Follow() {
  const KeyboardTargets& t = Targets();
  const bool board = !t.lanes.empty();
  if (!board && dragging_) {
    // The board went (a window opened over it): the finger goes up where it is, which the
    // closed screen ignores.
    tracker_.PointerUp(lastCursor_);
    dragging_ = false;
  }
  // A board that comes takes the focus; the cursor stays where it was.
  if (board && !hadBoard_) onBoard_ = true;
  if (!board) onBoard_ = false;
  hadBoard_ = board;
  if (!onBoard_ && !t.buttons.empty()) {
    // The first button drawn, then the same one, or the one nearest to where it was (a
    // chosen option turns into a label, a screen changes under the focus).
    const bool never = !(focused_.width > 0.0f);
    button_ = never ? 0 : Nearest(t.buttons, CentreOf(focused_), 0, 0);
    focused_ = t.buttons[button_];
  }
  if (!onBoard_ && t.buttons.empty() && board) onBoard_ = true;
  KeepCursorOnBoard();
}

void KeyboardPlay::KeepCursorOnBoard() {
  const KeyboardTargets& t = Targets();
  if (t.lanes.empty()) return;
  column_ = std::min(column_, t.lanes.size() - 1);
  const RectF& lane = t.lanes[column_];
  // The middle of the strip until the player chooses a height.
  if (!heightChosen_) y_ = std::floor(lane.y + lane.height / 2.0f);
  y_ = std::clamp(y_, lane.y, LastRow(lane));
  lastCursor_ = Cursor();
}

void KeyboardPlay::Step(int by) {
  if (dragging_) return;
  const KeyboardTargets& t = Targets();
  const std::size_t board = t.lanes.empty() ? 0 : 1;
  const std::size_t stops = board + t.buttons.size();
  if (stops == 0) return;
  const std::size_t current = onBoard_ ? 0 : board + button_;
  const std::size_t next = by > 0 ? (current + 1) % stops : (current + stops - 1) % stops;
  onBoard_ = board == 1 && next == 0;
  if (!onBoard_) {
    button_ = next - board;
    focused_ = t.buttons[button_];
  }
}

void KeyboardPlay::Arrow(int dx, int dy) {
  const KeyboardTargets& t = Targets();
  if (!onBoard_ || t.lanes.empty()) {
    if (button_ < t.buttons.size()) {
      button_ = Nearest(t.buttons, CentreOf(t.buttons[button_]), dx, dy);
      focused_ = t.buttons[button_];
    }
    return;
  }
  if (dx < 0 && column_ > 0) --column_;
  if (dx > 0 && column_ + 1 < t.lanes.size()) ++column_;
  if (dy != 0) {
    heightChosen_ = true;
    y_ += static_cast<float>(dy) * std::max(1.0f, t.laneStep);
  }
  KeepCursorOnBoard();
  if (dragging_) tracker_.PointerMove(Cursor());
}

void KeyboardPlay::Press() {
  const KeyboardTargets& t = Targets();
  if (onBoard_ && !t.lanes.empty()) {
    if (!dragging_) {
      startColumn_ = column_;
      startY_ = y_;
      tracker_.PointerDown(Cursor());
    } else {
      tracker_.PointerUp(Cursor());
    }
    dragging_ = !dragging_;
    return;
  }
  if (button_ < t.buttons.size()) Tap(t.buttons[button_]);
}

void KeyboardPlay::Tap(const RectF& rect) {
  const Vec2 centre = CentreOf(rect);
  tracker_.PointerDown(centre);
  tracker_.PointerUp(centre);
}

RectF KeyboardPlay::Ring() const {
  const KeyboardTargets& t = Targets();
  if (!shown_) return {};
  if (onBoard_ && !t.lanes.empty()) {
    const float side = std::max(t.laneStep * 4.0f, 12.0f);
    const Vec2 at = Cursor();
    return {at.x - side / 2.0f, at.y - side / 2.0f, side, side};
  }
  if (button_ < t.buttons.size()) return t.buttons[button_];
  return {};
}

}  // namespace platform
