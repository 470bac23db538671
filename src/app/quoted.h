#pragma once

#include <string>
#include <string_view>

namespace app {

// A word of the player's input, quoted for a message. Built by appending: "'" + std::string(v)
// inserts at the front, which g++ 12 misreads as an overlapping copy when it optimises.
inline std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '\'';
  quoted += word;
  quoted += '\'';
  return quoted;
}

}  // namespace app
