/*
 * Keeps settings in a sorted map whose values remember whether they are an int or a float.
 */
#include "platform/dummy/memory_store.h"

namespace platform {

int MemoryStore::GetInt(const std::string& key, int defaultValue) {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  // Null when the key holds a float: after SetFloat("a", 0.5f), GetInt("a", 3) gives 3.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

// Replaces the value and its kind, so a key that held a float is an int from here on.
void MemoryStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
}

void MemoryStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
}

// True for either kind, so a key can exist while the getter of the other kind still returns its
// default.
bool MemoryStore::HasKey(const std::string& key) {
  return values_.count(key) != 0;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::All() {
  return {values_.begin(), values_.end()};
}

}  // namespace platform
