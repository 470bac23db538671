#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dummy/memory_store.h"
#include "platform/store.h"
#include "platform/web/text_storage.h"

namespace platform::web {

// The key/value store of the web build: every value lives in memory, and Flush writes them
// all as one text under one name, so the page can be closed at any instant and the last
// flushed state stays whole. What cannot be read back is absent; the text it came in is first
// copied under `name` + ".unreadable", so nothing the player had is thrown away unseen.
class WebStore final : public KeyValueStore {
 public:
  using LogFunction = std::function<void(const std::string&)>;
  // Told when saving stops working (false) and when it works again (true), never twice alike.
  using SaveStateFunction = std::function<void(bool saving)>;
  // Told once when another page of the game (a second tab or window) saved since this one read
  // or wrote the store: these values are older than the stored ones.
  using ChangedElsewhereFunction = std::function<void()>;

  WebStore(TextStorage& storage, std::string name, LogFunction log);

  int GetInt(const std::string& key, int defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  // Writes everything at once when anything changed since the last successful flush. A
  // refused write keeps the changes pending for the next flush.
  void Flush() override;
  std::vector<std::pair<std::string, Value>> All() override;

  bool HasPendingWrites() const { return dirty_; }
  void OnSaveState(SaveStateFunction listener) { saveState_ = std::move(listener); }
  void OnChangedElsewhere(ChangedElsewhereFunction listener) {
    changedElsewhere_ = std::move(listener);
  }
  // Whether the stored text is no longer the one this store last read or wrote. From then on
  // the store writes nothing: older progress never replaces newer.
  bool ChangedElsewhere();

 private:
  void Load();
  void KeepUnreadable(const std::string& text, int unreadableLines, bool headerMissing);
  void Report(const std::string& problem);
  void SetSaving(bool saving);

  TextStorage& storage_;
  std::string name_;
  LogFunction log_;
  SaveStateFunction saveState_;
  ChangedElsewhereFunction changedElsewhere_;
  // The stored text as this store last read or wrote it (nullopt: none), when it is known.
  bool storedTextKnown_ = false;
  std::optional<std::string> storedText_;
  bool stale_ = false;
  bool saving_ = true;
  MemoryStore values_;
  bool dirty_ = false;
  std::string lastProblem_;
};

}  // namespace platform::web
