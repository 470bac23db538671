#include "platform/game_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::GameScreenFor;
using platform::ScreenSize;

struct Device {
  int width, height;
  ScreenSize expected;
};

TEST(GameScreenFor, TakesTheMediumFontsWhereTheScaleDownIsSmall) {
  const Device cases[] = {
      {1280, 720, {1282, 721}},  // a laptop at full screen: the same shape, 721 lines
      {1366, 688, {1432, 721}},  // under its panel
      {1025, 577, {1281, 721}},  // the fewest lines that scale down by at most 1.25
      {1024, 576, {1024, 576}},  // one fewer: the small fonts at the device's own pixels
      {721, 721, {721, 721}},    // already medium
      {1200, 800, {1200, 800}},  // the default window
      {480, 320, {480, 320}},    // a small phone
      {1920, 1080, {1920, 1080}}, {2400, 1080, {2400, 1080}},
      {1800, 1200, {1800, 1200}},  // the top of the medium class stays as it is
      {0, 700, {0, 700}},          // nothing to scale: as given
      {-5, -5, {-5, -5}},
  };
  for (const Device& d : cases) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    const ScreenSize screen = GameScreenFor(d.width, d.height);
    EXPECT_EQ(screen.width, d.expected.width);
    EXPECT_EQ(screen.height, d.expected.height);
  }
}

TEST(GameScreenFor, NeverDrawsMoreThanAQuarterMoreLinesAndKeepsTheShape) {
  for (int height = 200; height <= 1700; ++height) {
    for (int width : {height * 4 / 3, height * 21 / 9}) {
      const ScreenSize screen = GameScreenFor(width, height);
      ASSERT_LE(screen.height, height * platform::kMostLinesPerDeviceLine)
          << width << "x" << height;
      ASSERT_GE(screen.height, height);
      // Within half a pixel of the device's shape.
      ASSERT_NEAR(static_cast<double>(screen.width) * height / screen.height, width,
                  0.5 * height / screen.height + 1e-9)
          << width << "x" << height;
    }
  }
}

}  // namespace
