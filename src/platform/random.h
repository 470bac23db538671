#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's random numbers: a seeded Mersenne Twister and our own range reduction, so that a
// seed deals the same levels with every standard library and on every backend.
class Random {
 public:
  explicit Random(std::uint32_t seed) : generator_(seed) {}

  // An integer in [min, max), every value equally likely; `min` when the range is empty.
  int Range(int min, int max);

 private:
  std::mt19937 generator_;
};

}  // namespace platform
