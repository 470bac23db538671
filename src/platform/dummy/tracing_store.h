#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/store.h"
#include "platform/trace.h"

namespace platform {

// Passes every call on to another store and writes one "flush ..." trace line per Flush,
// naming the keys written since the previous Flush with the values they were given.
class TracingStore : public KeyValueStore {
 public:
  TracingStore(KeyValueStore& inner, Trace& trace) : inner_(inner), trace_(trace) {}

  int GetInt(const std::string& key, int defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void Flush() override;
  std::vector<std::pair<std::string, Value>> All() override;

 private:
  KeyValueStore& inner_;
  Trace& trace_;
  std::map<std::string, Value> written_;
};

}  // namespace platform
