#include "platform/sdl/default_window.h"

#include <gtest/gtest.h>

namespace {

using platform::sdl::DefaultWindowSize;

struct Display {
  int width, height;
  int expectedWidth, expectedHeight;
};

TEST(DefaultWindowSize, IsThreeByTwoAndTallEnoughForTheMediumFontsWhereTheDisplayAllows) {
  const Display cases[] = {
      {0, 0, 1200, 800},        // unknown display
      {1920, 1080, 1200, 800},  // a common desktop
      {2560, 1440, 1200, 800},
      {1280, 800, 1128, 752},  // no room for 800: as tall as the frame leaves
      {1366, 736, 1032, 688},  // a small laptop under its panel
      {1000, 1000, 951, 634},  // narrow: the width decides
      {200, 100, 360, 240},    // absurdly small: the smallest window
  };
  for (const Display& d : cases) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    const platform::sdl::WindowSize size = DefaultWindowSize(d.width, d.height);
    EXPECT_EQ(size.width, d.expectedWidth);
    EXPECT_EQ(size.height, d.expectedHeight);
  }
}

}  // namespace
