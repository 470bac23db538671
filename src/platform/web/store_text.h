#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace platform::web {

using StoredValues = std::map<std::string, KeyValueStore::Value>;

// The store as one text: a header line, then one `int KEY VALUE` or `float KEY VALUE` line per
// key. Keys are percent-escaped where they hold '%', spaces, control or non-ASCII bytes, so any
// key survives the browser's UTF-16 strings; floats are written so that they read back exactly.
std::string EncodeStore(const StoredValues& values);

struct DecodedStore {
  StoredValues values;
  // Lines that could not be read (and were left out); the whole text when its header is wrong.
  int unreadableLines = 0;
  bool headerMissing = false;
};

// Never fails: whatever cannot be read is absent from the result and counted.
DecodedStore DecodeStore(std::string_view text);

}  // namespace platform::web
