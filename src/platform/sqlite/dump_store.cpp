/*
 * Turns a store's entries into text lines, sorted so that the order All returns them in does not
 * show.
 */
#include "platform/sqlite/dump_store.h"

#include <algorithm>
#include <charconv>

namespace platform {

std::string FormatStoredValue(const KeyValueStore::Value& value) {
  char text[64];
  // Without a precision, to_chars picks the shortest exact form: 0.1f becomes "0.1". It writes no
  // terminator, so end.ptr marks the length.
  std::to_chars_result end =
      std::visit([&](auto v) { return std::to_chars(text, text + sizeof text, v); }, value);
  return std::string(text, end.ptr);
}

std::vector<std::string> DumpLines(KeyValueStore& store) {
  auto entries = store.All();
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const auto& [key, value] : entries) lines.push_back(key + "=" + FormatStoredValue(value));
  return lines;
}

}  // namespace platform
