#pragma once

#include <string>
#include <vector>

#include "platform/store.h"

namespace platform {

// The shortest text that reads back as exactly this value.
std::string FormatStoredValue(const KeyValueStore::Value& value);

// Every stored key as "key=value", sorted by key.
std::vector<std::string> DumpLines(KeyValueStore& store);

}  // namespace platform
