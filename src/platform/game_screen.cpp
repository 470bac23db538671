#include "platform/game_screen.h"

#include <cmath>

namespace platform {

namespace {

// The first line of the medium font class (the game picks its fonts by screen height).
constexpr int kMediumClassBottom = 721;

// The fewest device lines worth drawing the medium class for: the scale down stays within
// kMostLinesPerDeviceLine.
int FewestLinesForMedium() {
  return static_cast<int>(std::ceil(kMediumClassBottom / kMostLinesPerDeviceLine));
}

}  // namespace

ScreenSize GameScreenFor(int deviceWidth, int deviceHeight) {
  if (deviceWidth < 1 || deviceHeight < FewestLinesForMedium() ||
      deviceHeight >= kMediumClassBottom) {
    return {deviceWidth, deviceHeight};
  }
  const double width = std::round(static_cast<double>(deviceWidth) * kMediumClassBottom /
                                  static_cast<double>(deviceHeight));
  return {static_cast<int>(width), kMediumClassBottom};
}

}  // namespace platform
