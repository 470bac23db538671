#include "platform/sdl/render/png_row_filter.h"

#include <cstdlib>

namespace platform::sdl {

namespace {

enum Filter : std::uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

std::uint8_t Add(std::uint8_t a, int b) {
  return static_cast<std::uint8_t>(a + b);
}

// Of the left, above and above-left samples, the one nearest to left + above - above-left, ties
// going in that order. Written to compile without branches: in the shaded backgrounds the winner
// changes from byte to byte, and a mispredicted branch each time was most of the cost.
std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t above, std::uint8_t aboveLeft) {
  const int a = left, b = above, c = aboveLeft;
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  const int nearer = pb < pa ? b : a;
  const int distance = pb < pa ? pb : pa;
  return static_cast<std::uint8_t>(pc < distance ? c : nearer);
}

template <std::size_t Bpp>
void UndoPaeth(std::uint8_t* row, const std::uint8_t* above, std::size_t n) {
  for (std::size_t i = 0; i < Bpp; ++i) row[i] = Add(row[i], above[i]);
  for (std::size_t i = Bpp; i < n; ++i) {
    row[i] = Add(row[i], PaethPredictor(row[i - Bpp], above[i], above[i - Bpp]));
  }
}

template <std::size_t Bpp>
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t n) {
  switch (filter) {
    case kNone:
      return true;
    case kSub:
      for (std::size_t i = Bpp; i < n; ++i) row[i] = Add(row[i], row[i - Bpp]);
      return true;
    case kUp:
      for (std::size_t i = 0; i < n; ++i) row[i] = Add(row[i], above[i]);
      return true;
    case kAverage:
      for (std::size_t i = 0; i < Bpp; ++i) row[i] = Add(row[i], above[i] >> 1);
      for (std::size_t i = Bpp; i < n; ++i) row[i] = Add(row[i], (row[i - Bpp] + above[i]) >> 1);
      return true;
    case kPaeth:
      UndoPaeth<Bpp>(row, above, n);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool UnfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                 std::size_t rowBytes, std::size_t bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1:
      return Unfilter<1>(filter, row, above, rowBytes);
    case 2:
      return Unfilter<2>(filter, row, above, rowBytes);
    case 3:
      return Unfilter<3>(filter, row, above, rowBytes);
    default:
      return Unfilter<4>(filter, row, above, rowBytes);
  }
}

}  // namespace platform::sdl
