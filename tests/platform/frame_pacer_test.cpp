#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/frame_pacer.h"

namespace platform::sdl {
namespace {

TEST(FramePacerTest, SleepsWhatIsLeftOfTheDisplaysPeriod) {
  struct Case {
    int refreshHz;
    double elapsed;
    double sleep;
  } cases[] = {
      {60, 0.002, 1.0 / 60 - 0.002},
      {0, 0.002, 1.0 / 60 - 0.002},     // unknown refresh: 60 Hz
      {5000, 0.002, 1.0 / 60 - 0.002},  // implausible: 60 Hz
      {144, 0.001, 1.0 / 144 - 0.001},
      {60, 0.0163, 0.0},  // less than a millisecond left: vsync already waited
      {60, 0.05, 0.0},    // a slow frame: no sleep
      {60, -1.0, 1.0 / 60},
      {60, std::nan(""), 1.0 / 60},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FramePacer(c.refreshHz).SleepAfter(c.elapsed), c.sleep, 1e-9)
        << c.refreshHz << " Hz after " << c.elapsed << " s";
  }
}

}  // namespace
}  // namespace platform::sdl
