#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/types.h"

namespace platform {

// Turns raw pointer and key input, as it arrives from a backend, into the touch state of one
// frame. There is one touch at most. Raw input queues up between frames; BeginFrame takes
// from the queue what makes up the new frame:
//   - a frame reports at most one phase change, so a press and a release that arrive between
//     two frames become a Began frame followed by an Ended frame, never one lost phase;
//   - the frame after Ended has no touch;
//   - moves within a frame collapse: the last position wins, the delta is their sum.
// Input that a frame leaves in the queue waits for the next one, in arrival order.
class TouchTracker : public Input {
 public:
  // Raw input; positions in screen pixels, origin top-left.
  void PointerDown(Vec2 topLeftPixels);
  void PointerMove(Vec2 topLeftPixels);
  void PointerUp(Vec2 topLeftPixels);
  void KeyDown(std::string key);

  // Starts a frame: what it reports stays the same until the next BeginFrame.
  void BeginFrame(int screenHeight);

  // The last pointer position seen by the frames so far (top-left origin), pressed or not.
  Vec2 PointerPosition() const { return pointer_; }
  // Raw input not yet taken by a frame.
  bool HasPendingInput() const { return !pending_.empty(); }

  int TouchCount() const override;
  Touch GetTouch(int index) const override;
  void SetMultiTouchEnabled(bool enabled) override { multiTouch_ = enabled; }
  bool MultiTouchEnabled() const override { return multiTouch_; }
  bool GetKeyDown(std::string_view key) const override;
  const std::vector<PointerEvent>& FrameEvents() const override { return events_; }

 private:
  enum class RawType { Down, Move, Up, Key };
  struct Raw {
    RawType type = RawType::Move;
    Vec2 position;
    std::string key;
  };

  // What a frame does with the next raw input: take it and go on, take it and end the frame,
  // or leave it for a later frame.
  enum class Step { Take, TakeAndStop, Stop };

  Step TakeAfterEnded(const Raw& raw);
  Step TakeWhileIdle(const Raw& raw);
  Step TakeWhileHeld(const Raw& raw);
  void TakeKey(const Raw& raw);
  Vec2 ToBottomLeft(Vec2 topLeft) const;

  // A vector consumed from the front rather than a deque, which would allocate a block every
  // few inputs: a steady drag allocates nothing.
  std::vector<Raw> pending_;
  int screenHeight_ = 0;
  bool multiTouch_ = true;

  // The frame being reported.
  bool touching_ = false;
  TouchPhase phase_ = TouchPhase::Stationary;
  Vec2 touchTopLeft_;
  Vec2 frameStart_;
  Vec2 pointer_;
  std::deque<std::string> keys_;  // stable storage for the events' key views
  std::vector<PointerEvent> events_;
};

}  // namespace platform
