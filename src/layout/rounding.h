#pragma once

#include <cmath>
#include <cstdint>

namespace layout {

// Computed pixel values stay within this bound, so that the sum or difference of any two of
// them (an edge plus a size, a parent minus a size) fits in an int32.
inline constexpr int32_t kPixelLimit = int32_t{1} << 30;

// Saturates a wide integer to the pixel bound.
inline int32_t ClampPixel(int64_t value) {
  if (value > kPixelLimit) return kPixelLimit;
  if (value < -kPixelLimit) return -kPixelLimit;
  return static_cast<int32_t>(value);
}

// Nearest integer, halves to even, computed on the float widened to double. Values beyond the
// pixel bound saturate and NaN gives 0, since converting them to int would be undefined.
inline int32_t Round(float x) {
  const double wide = static_cast<double>(x);
  if (std::isnan(wide)) return 0;
  if (wide >= kPixelLimit) return kPixelLimit;
  if (wide <= -kPixelLimit) return -kPixelLimit;
  const double below = std::floor(wide);
  const double fraction = wide - below;
  double nearest = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) nearest = below + 1.0;
  return static_cast<int32_t>(nearest);
}

// n div 2: integer half truncating toward zero.
inline int32_t Half(int32_t n) {
  return n / 2;
}

}  // namespace layout
