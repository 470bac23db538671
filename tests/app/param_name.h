#pragma once

#include <cctype>
#include <string>

// A test name from a case's words: letters and digits kept, everything else one underscore,
// prefixed with the case's index so that names stay unique.
inline std::string ParamName(std::size_t index, const std::string& words) {
  std::string name = std::to_string(index) + "_";
  for (char c : words) {
    bool keep = std::isalnum(static_cast<unsigned char>(c));
    if (keep) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  while (name.back() == '_') name.pop_back();
  return name;
}
