#pragma once

#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  // Pixels, y counted from the bottom edge of the screen.
  Vec2 position;
  // Movement since the last frame, y upwards positive.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Stationary;
};

enum class PointerEventType { Down, Drag, Up, KeyDown };

// Where a pointer is once its finger has lifted: far outside every control, so that none stays
// lit where the finger left the screen.
inline constexpr Vec2 kPointerNowhere{-1.0e9f, -1.0e9f};

// One input that arrived in the frame, as the GUI sees it: pointer positions are in screen
// pixels with the origin at the top-left corner.
struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vec2 position;
  std::string_view key;  // for KeyDown: "escape"
};

// Touch and key state of the current frame. Every call during one frame answers the same.
class Input {
 public:
  virtual ~Input() = default;
  virtual int TouchCount() const = 0;
  virtual Touch GetTouch(int index) const = 0;
  virtual void SetMultiTouchEnabled(bool enabled) = 0;
  virtual bool MultiTouchEnabled() const = 0;
  // True in the frame in which the named key went down ("escape" is the back key).
  virtual bool GetKeyDown(std::string_view key) const = 0;
  // The GUI input events of this frame, in arrival order.
  virtual const std::vector<PointerEvent>& FrameEvents() const = 0;
};

}  // namespace platform
