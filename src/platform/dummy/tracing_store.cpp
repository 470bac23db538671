/*
 * Forwards to the inner store while collecting the writes that the next Flush reports.
 */
#include "platform/dummy/tracing_store.h"

namespace platform {

int TracingStore::GetInt(const std::string& key, int defaultValue) {
  return inner_.GetInt(key, defaultValue);
}

float TracingStore::GetFloat(const std::string& key, float defaultValue) {
  return inner_.GetFloat(key, defaultValue);
}

void TracingStore::SetInt(const std::string& key, int value) {
  // One entry per key: writing 1 and then 2 before a Flush reports only 2.
  written_[key] = value;
  inner_.SetInt(key, value);
}

void TracingStore::SetFloat(const std::string& key, float value) {
  written_[key] = value;
  inner_.SetFloat(key, value);
}

bool TracingStore::HasKey(const std::string& key) {
  return inner_.HasKey(key);
}

// The inner store is flushed before the line is written. Clearing the map starts the next batch; a
// Flush without writes still reports, with an empty list.
void TracingStore::Flush() {
  inner_.Flush();
  trace_.Flush({written_.begin(), written_.end()});
  written_.clear();
}

std::vector<std::pair<std::string, KeyValueStore::Value>> TracingStore::All() {
  return inner_.All();
}

}  // namespace platform
