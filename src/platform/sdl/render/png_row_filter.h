#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::sdl {

// Undoes a PNG row's filter (`filter` is the row's leading byte) in place: `row` holds
// `rowBytes` filtered samples of 8 bits, pixels of `bytesPerPixel` (1 to 4) bytes, and `above`
// the row above already unfiltered (zeros above the first row). False for a filter type PNG
// does not have, the row then half undone.
bool UnfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above,
                 std::size_t rowBytes, std::size_t bytesPerPixel);

}  // namespace platform::sdl
