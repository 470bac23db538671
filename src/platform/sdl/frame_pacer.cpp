#include "platform/sdl/frame_pacer.h"

namespace platform::sdl {

namespace {

constexpr int kUnknownRefreshHz = 60;
constexpr int kLowestRefreshHz = 20;
constexpr int kHighestRefreshHz = 1000;
constexpr double kShortestSleep = 0.001;

}  // namespace

FramePacer::FramePacer(int refreshHz) {
  const bool plausible = refreshHz >= kLowestRefreshHz && refreshHz <= kHighestRefreshHz;
  period_ = 1.0 / (plausible ? refreshHz : kUnknownRefreshHz);
}

double FramePacer::SleepAfter(double elapsed) const {
  if (!(elapsed >= 0.0)) return period_;  // the clock went back or is unusable: a whole frame
  const double left = period_ - elapsed;
  return left >= kShortestSleep ? left : 0.0;
}

}  // namespace platform::sdl
