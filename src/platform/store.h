#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// Persistent integers and floats under case-sensitive keys. Writes are visible to reads at
// once; Flush makes every write so far durable in one step.
class KeyValueStore {
 public:
  using Value = std::variant<int, float>;

  virtual ~KeyValueStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void Flush() = 0;
  // Every key and its value, sorted by key.
  virtual std::vector<std::pair<std::string, Value>> All() = 0;
};

}  // namespace platform
