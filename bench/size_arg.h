#pragma once

#include <charconv>
#include <string>

namespace bench {

// Reads "WxH" into the two sizes; false when it is not two positive numbers.
inline bool ParseSize(const std::string& text, int* width, int* height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto w = std::from_chars(begin, begin + x, *width);
  auto h = std::from_chars(begin + x + 1, end, *height);
  return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end &&
         *width > 0 && *height > 0;
}

}  // namespace bench
