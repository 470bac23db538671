/*
 * Queues raw pointer and key input and replays it one frame at a time. The input calls only append
 * to pending_; BeginFrame clears the last frame's events, picks a handler from the touch state,
 * feeds it entries in arrival order and erases those taken. The getters read the state this
 * leaves.
 */
#include "platform/touch_tracker.h"

#include <cstddef>
#include <utility>

namespace platform {

void TouchTracker::PointerDown(Vec2 topLeftPixels) {
  pending_.push_back({RawType::Down, topLeftPixels, {}});
}

void TouchTracker::PointerMove(Vec2 topLeftPixels) {
  pending_.push_back({RawType::Move, topLeftPixels, {}});
}

void TouchTracker::PointerUp(Vec2 topLeftPixels) {
  pending_.push_back({RawType::Up, topLeftPixels, {}});
}

void TouchTracker::KeyDown(std::string key) {
  pending_.push_back({RawType::Key, {}, std::move(key)});
}

void TouchTracker::BeginFrame(int screenHeight) {
  screenHeight_ = screenHeight;
  events_.clear();
  keys_.clear();

  // Fixed for the whole frame, so the frame after a lift stays with TakeAfterEnded although
  // touching_ is cleared just below.
  const bool afterEnded = touching_ && phase_ == TouchPhase::Ended;
  if (afterEnded) {
    touching_ = false;
    pointer_ = kPointerNowhere;
  }
  const bool held = touching_;
  if (held) phase_ = TouchPhase::Stationary;
  // Saved before any input is taken, so the delta spans the frame: x going 10, 14, 20 gives 10.
  frameStart_ = touchTopLeft_;

  std::size_t taken = 0;
  while (taken < pending_.size()) {
    const Raw& raw = pending_[taken];
    Step step = Step::Take;
    if (raw.type == RawType::Key) {
      TakeKey(raw);
    } else if (afterEnded) {
      step = TakeAfterEnded(raw);
    } else if (held) {
      step = TakeWhileHeld(raw);
    } else {
      step = TakeWhileIdle(raw);
    }
    // Stop leaves the entry queued; TakeAndStop must count it as taken first, so the increment
    // sits between the two checks.
    if (step == Step::Stop) break;
    ++taken;
    if (step == Step::TakeAndStop) break;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken));

  // A drag that returns to its starting point stays Stationary, though its Drag events are still
  // listed.
  if (held && phase_ == TouchPhase::Stationary && !(touchTopLeft_ == frameStart_)) {
    phase_ = TouchPhase::Moved;
  }
}

// The frame after a lift reports no touch, so a new press waits for the next frame.
TouchTracker::Step TouchTracker::TakeAfterEnded(const Raw& raw) {
  if (raw.type == RawType::Down) return Step::Stop;
  if (raw.type == RawType::Move) pointer_ = raw.position;
  return Step::Take;
}

TouchTracker::Step TouchTracker::TakeWhileIdle(const Raw& raw) {
  switch (raw.type) {
    case RawType::Down:
      touching_ = true;
      phase_ = TouchPhase::Began;
      touchTopLeft_ = raw.position;
      pointer_ = raw.position;
      events_.push_back({PointerEventType::Down, raw.position, {}});
      // Whatever follows the press belongs to the next frame, so the exact press point is
      // what the Began frame reports.
      return Step::TakeAndStop;
    case RawType::Move:
      pointer_ = raw.position;
      return Step::Take;
    default:
      return Step::Take;  // a release without a press has nothing to end
  }
}

TouchTracker::Step TouchTracker::TakeWhileHeld(const Raw& raw) {
  // Keys never get here, so the position is a pointer's. A release moves the touch too, and an
  // Ended frame can carry a delta.
  touchTopLeft_ = raw.position;
  pointer_ = raw.position;
  if (raw.type == RawType::Up) {
    phase_ = TouchPhase::Ended;
    events_.push_back({PointerEventType::Up, raw.position, {}});
    return Step::TakeAndStop;
  }
  // A second press while held is one touch moving there.
  events_.push_back({PointerEventType::Drag, raw.position, {}});
  return Step::Take;
}

void TouchTracker::TakeKey(const Raw& raw) {
  keys_.push_back(raw.key);
  // Refers to the copy in keys_, because the queue entry is erased before BeginFrame returns.
  events_.push_back({PointerEventType::KeyDown, pointer_, keys_.back()});
}

Vec2 TouchTracker::ToBottomLeft(Vec2 topLeft) const {
  // With a height of 600, y 100 becomes 500.
  return {topLeft.x, static_cast<float>(screenHeight_) - topLeft.y};
}

int TouchTracker::TouchCount() const {
  return touching_ ? 1 : 0;
}

Touch TouchTracker::GetTouch(int index) const {
  Touch touch;
  if (!touching_ || index != 0) return touch;
  touch.position = ToBottomLeft(touchTopLeft_);
  // In a Began frame frameStart_ still holds the previous touch's position, so the delta stays at
  // its default.
  if (phase_ != TouchPhase::Began) {
    const Vec2 moved = touchTopLeft_ - frameStart_;
    touch.deltaPosition = {moved.x, -moved.y};
  }
  touch.phase = phase_;
  return touch;
}

bool TouchTracker::GetKeyDown(std::string_view key) const {
  for (const std::string& k : keys_) {
    if (k == key) return true;
  }
  return false;
}

}  // namespace platform
