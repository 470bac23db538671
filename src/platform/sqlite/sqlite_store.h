#pragma once

#include <sys/types.h>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Why a store file could not be opened. NotAStore: the file itself is unusable (garbage,
// truncated, unreadable, not a file) and may be moved aside. CannotWrite: the file may well
// be sound but this process cannot use it now (read-only directory, locked, disk full).
class StoreOpenError : public std::runtime_error {
 public:
  enum class Kind { NotAStore, CannotWrite };
  StoreOpenError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The store on disk: one SQLite database, store.sqlite3 in a data directory. Every value is
// held in memory; writes wait in memory until Flush commits them all in one transaction.
class SqliteStore : public KeyValueStore {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  using LogSink = std::function<void(const std::string&)>;

  static constexpr const char* kFileName = "store.sqlite3";

  // Opens (or, read-write, creates) the database in `directory`, which must exist.
  // Throws StoreOpenError.
  explicit SqliteStore(const std::string& directory, Mode mode = Mode::ReadWrite);
  // Saves what is still pending (a save that failed earlier), or says in one line that it
  // cannot.
  ~SqliteStore() override;
  // Makes a new, empty store in `directory` where none is, created complete under another
  // name and renamed into place. Throws StoreOpenError (CannotWrite).
  static void CreateEmpty(const std::string& directory);
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int defaultValue) override;
  float GetFloat(const std::string& key, float defaultValue) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  bool HasKey(const std::string& key) override;
  void Flush() override;
  std::vector<std::pair<std::string, Value>> All() override;

  const std::string& path() const { return path_; }
  // True when the last Flush could not commit; its writes are still pending.
  bool LastFlushFailed() const { return lastFlushFailed_; }
  size_t PendingCount() const { return pending_.size(); }
  // Where the line about saving starting to fail (and working again, or failing at the end)
  // goes; standard error by default.
  void SetLogSink(LogSink sink) { log_ = std::move(sink); }

 private:
  void Open(Mode mode);
  void Close();
  void LoadAll();
  void RememberIdentity();
  bool FileStillOurs() const;
  void ReopenAfterRemoval();
  void CommitPending();
  std::string TryCommit();  // empty, or why the pending writes could not be committed
  void SaveBeforeClosing();
  void Say(const std::string& line) const;
  void Set(const std::string& key, Value value);

  std::string directory_;
  std::string path_;
  Mode mode_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::map<std::string, Value> values_;
  std::set<std::string> pending_;
  bool lastFlushFailed_ = false;
  LogSink log_;
};

}  // namespace platform
