#pragma once

namespace platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The screen the game lays itself out on for a device (a window, a canvas) of deviceWidth x
// deviceHeight pixels, drawn and then scaled to the device with its shape kept. A device a
// little short of the medium fonts (577 to 720 lines) gets a screen 721 lines high, scaled
// down by at most 1.25: the small fonts are sized for 320-line phones and would be tiny
// there. Every other device gets its own pixels. Sizes below 1 are given back as they are.
ScreenSize GameScreenFor(int deviceWidth, int deviceHeight);

// The most lines the game draws for each line of the device.
inline constexpr double kMostLinesPerDeviceLine = 1.25;

}  // namespace platform
