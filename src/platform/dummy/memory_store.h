#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/store.h"

namespace platform {

// A key/value store that lives in memory only. A key holding a float reads as absent through
// GetInt, and one holding an int as absent through GetFloat, so a value of the wrong kind
// falls back to the caller's default.
class MemoryStore : public KeyValueStore {
 public:
  int GetInt(const std::string& key, int defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void Flush() override { ++flushes_; }
  std::vector<std::pair<std::string, Value>> All() override;

  int Flushes() const { return flushes_; }

 private:
  std::map<std::string, Value> values_;
  int flushes_ = 0;
};

}  // namespace platform
