#pragma once

namespace platform::sdl {

// Holds the desktop loop to the display's refresh when nothing else does: without vsync, or
// when a frame was not presented, the loop would otherwise spin through frames as fast as the
// machine goes.
class FramePacer {
 public:
  // The display's refresh in Hz; 0 (unknown) or an implausible rate counts as 60.
  explicit FramePacer(int refreshHz);

  double Period() const { return period_; }
  // Seconds to sleep after a frame that took `elapsed` seconds since the last wait ended.
  // None when less than a millisecond is left: a present that waited for vsync already
  // filled the period, and a sleep that short would overshoot the next one.
  double SleepAfter(double elapsed) const;

 private:
  double period_;
};

}  // namespace platform::sdl
