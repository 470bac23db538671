#include "platform/random.h"

namespace platform {

namespace {

// A number in [0, span) with every value equally likely: draws that fall into the incomplete
// last block of 2^32 are drawn again. std::uniform_int_distribution is not used because its
// sequence differs between standard libraries.
std::uint64_t UniformBelow(std::mt19937& generator, std::uint64_t span) {
  constexpr std::uint64_t kRange = std::uint64_t{1} << 32;
  const std::uint64_t limit = kRange - kRange % span;
  std::uint64_t draw = generator();
  while (draw >= limit) draw = generator();
  return draw % span;
}

}  // namespace

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) +
                          static_cast<std::int64_t>(UniformBelow(generator_, span)));
}

}  // namespace platform
