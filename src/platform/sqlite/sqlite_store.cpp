#include "platform/sqlite/sqlite_store.h"

#include "platform/sqlite/open_store.h"
#include "platform/sqlite/store_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>

namespace platform {

namespace {

// `value` has no declared type on purpose: without a column affinity SQLite keeps integers as
// INTEGER and floats as 8-byte REAL, so both read back exactly and stay apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM entries";
constexpr const char* kTableExists =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'";
// Anything in the schema besides the table of entries (and the index SQLite makes for its key):
// a trigger or a view could change or hide what the game writes.
constexpr const char* kForeignSchema =
    "SELECT type, name FROM sqlite_master WHERE NOT (type = 'table' AND name = 'entries') AND "
    "NOT (type = 'index' AND name LIKE 'sqlite\\_autoindex\\_entries\\_%' ESCAPE '\\')";
// The log of a commit is kept at its size and reused, so a save on a nearly full disk needs no
// new room once one save has gone through; the limit keeps a big commit from pinning space.
constexpr const char* kJournalMode = "PRAGMA journal_mode = PERSIST";
constexpr const char* kJournalLimit = "PRAGMA journal_size_limit = 65536";
// The database file grows by this much at a time, so that the keys of a growing board find
// room already taken.
constexpr int kChunkSize = 16384;
// SQLite turns a bound NaN into NULL; a NaN is kept as this text instead.
constexpr const char* kNaNText = "NaN";

// What the machine does not allow now (permissions, a full disk, a lock): the file itself may
// well be sound. Every other failure (not a database, damaged, a format this SQLite does not
// read, a schema it cannot take) comes from the file. "Out of memory" is among the latter: a
// store is a few pages, and SQLite answers so for some damaged schemas. So is a plain
// "read-only" of a file this process may write: its header asks for a newer writer.
bool IsEnvironment(int code) {
  if (code == SQLITE_READONLY) return false;
  switch (code & 0xff) {
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

StoreOpenError ErrorFor(int code, const std::string& what) {
  return StoreOpenError(
      IsEnvironment(code) ? StoreOpenError::Kind::CannotWrite : StoreOpenError::Kind::NotAStore,
      what);
}

// `directory` with every symbolic link in it resolved: SQLite's no-follow open refuses a link
// anywhere in the name, and only the store's own name must not be one.
std::filesystem::path RealDirectory(const std::string& directory) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::canonical(directory, error);
  return error ? std::filesystem::path(directory) : real;
}

// Finalizes on every path out of a scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

void Exec(sqlite3* db, const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) throw ErrorFor(code, sqlite3_errmsg(db));
}

// Reads every page, so that a truncated or damaged file is found now rather than at the
// first flush.
void CheckIntegrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check(1)");
  if (check.code() != SQLITE_OK) throw ErrorFor(check.code(), sqlite3_errmsg(db));
  int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) throw ErrorFor(code, sqlite3_errmsg(db));
  const unsigned char* result = sqlite3_column_text(check.get(), 0);
  std::string text = result ? reinterpret_cast<const char*>(result) : "";
  // SQLite's report spans lines; the message that carries it is one.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  if (text != "ok") {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore, "damaged: " + text);
  }
}

bool HasAnyTable(sqlite3* db) {
  Statement any(db, "SELECT 1 FROM sqlite_master");
  if (any.code() != SQLITE_OK) throw ErrorFor(any.code(), sqlite3_errmsg(db));
  int code = sqlite3_step(any.get());
  if (code != SQLITE_ROW && code != SQLITE_DONE) throw ErrorFor(code, sqlite3_errmsg(db));
  return code == SQLITE_ROW;
}

bool HasEntriesTable(sqlite3* db) {
  Statement exists(db, kTableExists);
  if (exists.code() != SQLITE_OK) throw ErrorFor(exists.code(), sqlite3_errmsg(db));
  int code = sqlite3_step(exists.get());
  if (code != SQLITE_ROW && code != SQLITE_DONE) {
    throw ErrorFor(code, sqlite3_errmsg(db));
  }
  return code == SQLITE_ROW;
}

std::string ForeignObject(sqlite3* db) {
  Statement foreign(db, kForeignSchema);
  if (foreign.code() != SQLITE_OK) throw ErrorFor(foreign.code(), sqlite3_errmsg(db));
  int code = sqlite3_step(foreign.get());
  if (code == SQLITE_DONE) return "";
  if (code != SQLITE_ROW) throw ErrorFor(code, sqlite3_errmsg(db));
  auto text = [&](int column) {
    const unsigned char* value = sqlite3_column_text(foreign.get(), column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  return "a " + text(0) + " '" + text(1) + "'";
}

// Ours is an empty database or one that holds only a table of entries with the key and value
// columns.
void CheckSchema(sqlite3* db) {
  if (std::string foreign = ForeignObject(db); !foreign.empty()) {
    if (!HasEntriesTable(db)) {
      throw StoreOpenError(StoreOpenError::Kind::NotAStore, "a database of another program");
    }
    throw StoreOpenError(StoreOpenError::Kind::NotAStore,
                         "holds " + foreign + " besides the game's table");
  }
  if (!HasEntriesTable(db)) {
    if (HasAnyTable(db)) {
      throw StoreOpenError(StoreOpenError::Kind::NotAStore, "a database of another program");
    }
    return;
  }
  Statement columns(db, "SELECT key, value FROM entries LIMIT 0");
  if (columns.code() != SQLITE_OK) {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore,
                         std::string("not a store of this game: ") + sqlite3_errmsg(db));
  }
}

// The journal is given room for seven changed pages at once (a victory changes two), so that a
// save on a nearly full disk finds its room taken already. Only a journal that holds no
// commit (its first byte zero) is touched; a disk without the room leaves it as it is.
constexpr int kJournalRoom = 32768;

void ReserveJournalRoom(const std::string& journal) {
  int fd = open(journal.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  struct stat st {};
  char first = 1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < kJournalRoom &&
      pread(fd, &first, 1, 0) == 1 && first == 0) {
    posix_fallocate(fd, 0, kJournalRoom);
  }
  close(fd);
}

// The existing file must be a regular file this process can read (and, to write, write).
void CheckFileAccess(const std::string& path, SqliteStore::Mode mode) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return;  // absent: SQLite creates it or says why not
  // Whatever a link points at belongs to someone else: it is never written through.
  if (S_ISLNK(st.st_mode)) {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore, "a symbolic link is in its place");
  }
  if (S_ISDIR(st.st_mode)) {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore, "a directory is in its place");
  }
  if (!S_ISREG(st.st_mode)) {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore, "not a regular file");
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // Most likely sound, only not ours to read now: left where it is.
    throw StoreOpenError(StoreOpenError::Kind::CannotWrite,
                         std::string("cannot be read: ") + std::strerror(errno));
  }
  close(fd);
  if (mode == SqliteStore::Mode::ReadOnly) return;
  fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    throw StoreOpenError(StoreOpenError::Kind::CannotWrite,
                         std::string("cannot be written: ") + std::strerror(errno));
  }
  close(fd);
}

// SQLite opens its journal and log beside the store without following links and says only
// "unable to open database file" when it cannot: the file in the way is named here instead.
// The store itself may well be sound, so it is left where it is.
void CheckCompanions(const std::string& path) {
  for (const auto& [suffix, name] : {std::pair{"-journal", "journal"}, std::pair{"-wal", "log"}}) {
    const std::string companion = path + suffix;
    struct stat st {};
    if (lstat(companion.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
    const char* what = S_ISLNK(st.st_mode)   ? "a symbolic link"
                       : S_ISDIR(st.st_mode) ? "a directory"
                                             : "not a regular file";
    throw StoreOpenError(StoreOpenError::Kind::CannotWrite,
                         std::string("its ") + name + " " + companion + " is " + what);
  }
}

bool ReadValue(sqlite3_stmt* row, KeyValueStore::Value* value) {
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(row, 1);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      *value = static_cast<int>(v);
      return true;
    }
    case SQLITE_FLOAT: {
      double v = sqlite3_column_double(row, 1);
      if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
      *value = static_cast<float>(v);
      return true;
    }
    case SQLITE_TEXT: {
      const unsigned char* text = sqlite3_column_text(row, 1);
      if (text == nullptr || std::strcmp(reinterpret_cast<const char*>(text), kNaNText) != 0) {
        return false;
      }
      *value = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

SqliteStore::SqliteStore(const std::string& directory, Mode mode)
    : directory_(directory),
      path_((std::filesystem::path(directory) / kFileName).string()),
      mode_(mode) {
  try {
    Open(mode);
    LoadAll();
  } catch (...) {
    Close();
    throw;
  }
}

SqliteStore::~SqliteStore() {
  SaveBeforeClosing();
  Close();
}

// What a failed save kept pending is tried once more as the program ends (the disk may have
// room again); when that fails too, one line says what is lost.
void SqliteStore::SaveBeforeClosing() {
  if (pending_.empty() || mode_ == Mode::ReadOnly) return;
  std::string failure;
  try {
    failure = TryCommit();
    if (!failure.empty() && db_ != nullptr) failure = TryCommit();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure.empty()) {
    if (lastFlushFailed_) Say("saved the game to " + path_ + " after an earlier failure");
    lastFlushFailed_ = false;
    return;
  }
  Say("could not save the game to " + path_ + " before closing it (" + failure +
      "); the changes since the last save are lost");
}

void SqliteStore::Say(const std::string& line) const {
  if (log_) {
    log_(line);
  } else {
    std::cerr << "rungs: " << line << '\n';
  }
}

void SqliteStore::Open(Mode mode) {
  CheckFileAccess(path_, mode);
  CheckCompanions(path_);
  std::error_code ignored;
  bool existed = std::filesystem::exists(path_, ignored);
  int flags =
      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW |
      (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const std::string real = (RealDirectory(directory_) / kFileName).string();
  int code = sqlite3_open_v2(real.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    throw ErrorFor(code, reason);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // A file found unusable is moved aside as it was: closing must not merge a log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Nothing is changed in the file before it is known to be ours.
  CheckIntegrity(db_);
  CheckSchema(db_);
  if (mode == Mode::ReadWrite) {
    // A kept rollback journal with synchronous FULL: a commit is on disk when Flush returns,
    // a kill or a power cut at any moment leaves either the old or the new state, whole, and
    // the journal's room is reused from one save to the next.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    int chunk = kChunkSize;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    Exec(db_, kJournalMode);
    Exec(db_, kJournalLimit);
    Exec(db_, "PRAGMA synchronous = FULL");
    Exec(db_, kCreateTable);
    // One real commit now: a folder or file that takes no writes is found at start, not at
    // every save.
    Exec(db_, "BEGIN IMMEDIATE; PRAGMA user_version = 1; COMMIT");
    ReserveJournalRoom(path_ + "-journal");
    code = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (code != SQLITE_OK) {
      throw StoreOpenError(StoreOpenError::Kind::NotAStore,
                           std::string("not a store of this game: ") + sqlite3_errmsg(db_));
    }
    // A new file's directory entry must reach the disk too, or a power cut could lose the
    // file while its journal survives.
    if (!existed) SyncDirectory(directory_);
  }
  RememberIdentity();
}

void SqliteStore::CreateEmpty(const std::string& directory) {
  std::string path = (RealDirectory(directory) / kFileName).string();
  // Built beside its final name and renamed into place whole: a kill at any moment of the
  // first start leaves either no store or a complete one, never a half-made file and its
  // journal.
  std::string partial = path + ".new";
  std::error_code ignored;
  for (const std::string& suffix : {std::string(), std::string("-journal")}) {
    std::filesystem::remove(partial + suffix, ignored);
  }
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(
      partial.c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
      nullptr);
  std::string failure;
  if (code != SQLITE_OK) {
    failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  } else {
    int chunk = kChunkSize;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    std::string sql = std::string("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = FULL; ") +
                      kCreateTable + "; PRAGMA user_version = 1";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      failure = sqlite3_errmsg(db);
    }
  }
  sqlite3_close_v2(db);
  if (failure.empty() && std::rename(partial.c_str(), path.c_str()) != 0) {
    failure = std::strerror(errno);
  }
  if (!failure.empty()) {
    std::filesystem::remove(partial, ignored);
    throw StoreOpenError(StoreOpenError::Kind::CannotWrite, failure);
  }
  SyncDirectory(directory);
}

void SqliteStore::Close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::LoadAll() {
  if (mode_ == Mode::ReadOnly && !HasEntriesTable(db_)) return;
  Statement select(db_, kSelectAll);
  if (select.code() != SQLITE_OK) {
    throw StoreOpenError(StoreOpenError::Kind::NotAStore,
                         std::string("not a store of this game: ") + sqlite3_errmsg(db_));
  }
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(select.get(), 0);
    if (key == nullptr) continue;
    std::string name(reinterpret_cast<const char*>(key), sqlite3_column_bytes(select.get(), 0));
    Value value;
    // A row this game could not have written (text, out of range) reads as absent.
    if (ReadValue(select.get(), &value)) values_[name] = value;
  }
  if (code != SQLITE_DONE) throw ErrorFor(code, sqlite3_errmsg(db_));
}

void SqliteStore::RememberIdentity() {
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) return;
  device_ = st.st_dev;
  inode_ = st.st_ino;
}

// SQLite keeps writing into a file that was deleted or replaced under it, and those writes
// would be lost; the path must still name the file we opened.
bool SqliteStore::FileStillOurs() const {
  if (db_ == nullptr) return false;
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) return false;
  return st.st_dev == device_ && st.st_ino == inode_;
}

// The file is gone: write the whole state into a new one rather than only the pending keys.
void SqliteStore::ReopenAfterRemoval() {
  Close();
  std::error_code ignored;
  MakeDirectories(directory_, ignored);
  try {
    if (!std::filesystem::exists(path_, ignored)) CreateEmpty(directory_);
    Open(Mode::ReadWrite);
  } catch (...) {
    Close();
    throw;
  }
  for (const auto& entry : values_) pending_.insert(entry.first);
}

void SqliteStore::CommitPending() {
  Exec(db_, "BEGIN IMMEDIATE");
  try {
    for (const std::string& key : pending_) {
      const Value& value = values_.at(key);
      sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
      } else if (float f = std::get<float>(value); std::isnan(f)) {
        sqlite3_bind_text(upsert_, 2, kNaNText, -1, SQLITE_STATIC);
      } else {
        sqlite3_bind_double(upsert_, 2, f);
      }
      int code = sqlite3_step(upsert_);
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (code != SQLITE_DONE) throw ErrorFor(code, sqlite3_errmsg(db_));
    }
    Exec(db_, "COMMIT");
  } catch (...) {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  pending_.clear();
}

void SqliteStore::Flush() {
  if (pending_.empty()) return;
  std::string failure;
  if (mode_ == Mode::ReadOnly) {
    failure = "opened read-only";
  } else {
    failure = TryCommit();
    // The rolled-back transaction gave its room back: one more try before giving up.
    if (!failure.empty() && db_ != nullptr) failure = TryCommit();
  }
  bool firstFailure = !failure.empty() && !lastFlushFailed_;
  bool recovered = failure.empty() && lastFlushFailed_;
  lastFlushFailed_ = !failure.empty();
  // One line when saving starts to fail and one when it works again, not one per save.
  std::string line;
  if (firstFailure) {
    line = "could not save the game to " + path_ + " (" + failure +
           "); the changes are kept and saved again at every later save";
  } else if (recovered) {
    line = "saved the game to " + path_ + " after an earlier failure";
  }
  if (!line.empty()) Say(line);
}

std::string SqliteStore::TryCommit() {
  try {
    if (!FileStillOurs()) ReopenAfterRemoval();
    CommitPending();
    return "";
  } catch (const StoreOpenError& error) {
    return error.what();
  }
}

void SqliteStore::Set(const std::string& key, Value value) {
  values_[key] = value;
  pending_.insert(key);
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

void SqliteStore::SetInt(const std::string& key, int value) {
  Set(key, value);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  Set(key, value);
}

bool SqliteStore::HasKey(const std::string& key) {
  return values_.count(key) != 0;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> SqliteStore::All() {
  return {values_.begin(), values_.end()};
}

}  // namespace platform
