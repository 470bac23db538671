#pragma once

// Debian's emscripten ships libc++ 13, which has no std::to_chars or std::from_chars for
// floating point; the game uses them (trace, store dump, command line, the web store). This
// gives the web build the same guarantees from the C library: the shortest text that reads
// back as the same value, and strict reading of a number.
// Included into every web source file by tools/web/web.cmake.

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

template <typename Real>
inline to_chars_result rungs_shortest_to_chars(char* first, char* last, Real value, int maxDigits) {
  char text[64];
  int length = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (!std::isfinite(value) || static_cast<Real>(std::strtod(text, nullptr)) == value) break;
  }
  // Whole numbers read better without an exponent ("720", not "7.2e+02"), as to_chars has it.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    char whole[64];
    const int wholeLength = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    if (wholeLength > 0 && wholeLength <= length) {
      std::memcpy(text, whole, static_cast<size_t>(wholeLength));
      length = wholeLength;
    }
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
  return rungs_shortest_to_chars(first, last, value, 9);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  return rungs_shortest_to_chars(first, last, value, 17);
}

// Reads what strtod reads, without its leading spaces and plus sign, as from_chars does.
template <typename Real>
inline from_chars_result rungs_from_chars(const char* first, const char* last, Real& value) {
  char text[128];
  const size_t length = std::min(static_cast<size_t>(last - first), sizeof text - 1);
  std::memcpy(text, first, length);
  text[length] = '\0';
  if (length == 0 || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0]))) {
    return {first, errc::invalid_argument};
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  if (errno == ERANGE || (std::isfinite(parsed) && std::isinf(static_cast<Real>(parsed)))) {
    return {first + (end - text), errc::result_out_of_range};
  }
  value = static_cast<Real>(parsed);
  return {first + (end - text), errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return rungs_from_chars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return rungs_from_chars(first, last, value);
}

}  // namespace std

#endif
