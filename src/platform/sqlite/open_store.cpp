#include "platform/sqlite/open_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/dummy/memory_store.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_files.h"

namespace platform {

namespace {

constexpr const char* kNotKept = "; progress will not be kept this run";

std::string StorePath(const std::string& directory) {
  return (std::filesystem::path(directory) / SqliteStore::kFileName).string();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

OpenedStore InMemory(std::string message) {
  OpenedStore opened;
  opened.store = std::make_unique<MemoryStore>();
  opened.messages.push_back(std::move(message));
  return opened;
}

std::unique_ptr<KeyValueStore> ReadIntoMemory(SqliteStore& disk);

// Keeps what the unwritable file holds, so the player still sees their progress this run.
std::unique_ptr<KeyValueStore> CopyIntoMemory(const std::string& directory) {
  try {
    SqliteStore disk(directory, SqliteStore::Mode::ReadOnly);
    return ReadIntoMemory(disk);
  } catch (const StoreOpenError&) {
    // Nothing readable: the defaults it is.
  }
  return std::make_unique<MemoryStore>();
}

// A log whose database is gone would be replayed into the new, empty database.
void MoveOrphanCompanions(const std::string& path, OpenedStore& opened) {
  if (Exists(path)) return;
  for (const std::string& suffix : CompanionSuffixes()) {
    if (!Exists(path + suffix)) continue;
    std::string error;
    std::string aside = MoveAside(path, std::time(nullptr), &error);
    opened.messages.push_back(aside.empty()
                                  ? "found " + path + suffix +
                                        " without its database and could not move it "
                                        "aside (" +
                                        error + ")"
                                  : "found " + path + suffix +
                                        " without its database; moved it to " + aside + suffix);
    return;
  }
}

std::unique_ptr<KeyValueStore> OpenLogged(const std::string& directory, const FlushLog& log) {
  auto store = std::make_unique<SqliteStore>(directory);
  if (log) store->SetLogSink(log);
  return store;
}

void CheckOnACopy(const std::string& path);

// The store file, made whole first when there is none.
std::unique_ptr<KeyValueStore> OpenOrCreate(const std::string& directory, const FlushLog& log) {
  const std::string path = StorePath(directory);
  if (!Exists(path)) {
    SqliteStore::CreateEmpty(directory);
  } else {
    CheckOnACopy(path);
  }
  return OpenLogged(directory, log);
}

OpenedStore OpenWritable(const std::string& directory, const FlushLog& log) {
  OpenedStore opened;
  std::string path = StorePath(directory);
  MoveOrphanCompanions(path, opened);
  try {
    opened.store = OpenOrCreate(directory, log);
    opened.persistent = true;
    return opened;
  } catch (const StoreOpenError& error) {
    if (error.kind() == StoreOpenError::Kind::CannotWrite) {
      // Left where it is: the player's progress may well be in it.
      opened.store = CopyIntoMemory(directory);
      opened.messages.push_back("cannot use the stored game " + path + " (" + error.what() + ")" +
                                kNotKept);
      return opened;
    }
    std::string moveError;
    std::string aside = MoveAside(path, std::time(nullptr), &moveError);
    if (aside.empty()) {
      opened.store = std::make_unique<MemoryStore>();
      opened.messages.push_back("the stored game " + path + " cannot be opened (" + error.what() +
                                ") nor moved aside (" + moveError + ")" + kNotKept);
      return opened;
    }
    opened.messages.push_back("the stored game " + path + " cannot be opened (" + error.what() +
                              "); moved it to " + aside + " and starting with defaults");
  }
  try {
    opened.store = OpenOrCreate(directory, log);
    opened.persistent = true;
  } catch (const StoreOpenError& error) {
    opened.store = std::make_unique<MemoryStore>();
    opened.messages.back() +=
        "; but cannot create a new one (" + std::string(error.what()) + ")" + kNotKept;
  }
  return opened;
}

// A copy of the store and its journal in a folder of its own: opening the copy recovers an
// interrupted commit there, and the data folder gets no new file.
class PrivateCopy {
 public:
  explicit PrivateCopy(const std::string& path) {
    std::string pattern =
        (std::filesystem::temp_directory_path(error_) / "rungs-read-XXXXXX").string();
    if (error_) return;
    if (mkdtemp(pattern.data()) == nullptr) {
      error_ = std::error_code(errno, std::generic_category());
      return;
    }
    directory_ = pattern;
    for (const std::string& suffix :
         {std::string(), std::string("-journal"), std::string("-wal")}) {
      std::filesystem::path from = path + suffix;
      std::filesystem::file_status status = std::filesystem::symlink_status(from, error_);
      error_.clear();
      if (status.type() == std::filesystem::file_type::not_found && !suffix.empty()) continue;
      if (status.type() != std::filesystem::file_type::regular) {
        const char* what =
            status.type() == std::filesystem::file_type::symlink ? "a symbolic link is in its place"
            : status.type() == std::filesystem::file_type::directory ? "a directory is in its place"
                                                                     : "not a regular file";
        // The store is named by the message; a companion that is wrong is named here.
        problem_ = suffix.empty() ? std::string(what) : from.string() + ": " + what;
        return;
      }
      std::filesystem::path to = directory_ / (SqliteStore::kFileName + suffix);
      std::filesystem::copy_file(from, to, error_);
      if (error_) return;
      // The copy is opened to write (to finish an interrupted commit), whatever the original's
      // mode.
      std::filesystem::permissions(
          to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error_);
      if (error_) return;
    }
  }
  ~PrivateCopy() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;

  // Empty when the copy is whole.
  std::string Problem() const { return error_ ? error_.message() : problem_; }
  std::string Directory() const { return directory_.string(); }

 private:
  std::filesystem::path directory_;
  std::error_code error_;
  std::string problem_;
};

// Opening a store replays its log or journal into it; one that turns out unusable must be set
// aside as it was found, with its log and the log's index. So it is tried on a copy first:
// throws StoreOpenError (NotAStore) when the copy shows the file unusable. A copy that cannot
// be made or opened for other reasons says nothing: the store itself is opened then.
void CheckOnACopy(const std::string& path) {
  PrivateCopy copy(path);
  if (!copy.Problem().empty()) return;
  try {
    SqliteStore probe(copy.Directory());
  } catch (const StoreOpenError& error) {
    if (error.kind() == StoreOpenError::Kind::NotAStore) throw;
  }
}

std::unique_ptr<KeyValueStore> ReadIntoMemory(SqliteStore& disk) {
  auto memory = std::make_unique<MemoryStore>();
  for (const auto& [key, value] : disk.All()) {
    if (const int* i = std::get_if<int>(&value)) {
      memory->SetInt(key, *i);
    } else {
      memory->SetFloat(key, std::get<float>(value));
    }
  }
  return memory;
}

std::string ResolveDirectory(const std::string& directory) {
  return directory.empty() ? DefaultDataDirectory() : directory;
}

}  // namespace

bool MakeDirectories(const std::filesystem::path& path, std::error_code& error) {
  if (std::filesystem::is_directory(path, error)) return true;
  error.clear();
  if (path.has_parent_path() && path.parent_path() != path &&
      !MakeDirectories(path.parent_path(), error)) {
    return false;
  }
  // The data of one player: readable by its owner only.
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    error = std::error_code(errno, std::generic_category());
    return false;
  }
  return std::filesystem::is_directory(path, error);
}

std::string DefaultDataDirectory(const char* xdgDataHome, const char* home) {
  // Relative paths in XDG variables are to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return (std::filesystem::path(xdgDataHome) / "rungs").string();
  }
  if (home != nullptr && home[0] != '\0') {
    return (std::filesystem::path(home) / ".local" / "share" / "rungs").string();
  }
  return "";
}

std::string DefaultDataDirectory() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = getpwuid(getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  return DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), home);
}

OpenedStore OpenStore(const std::string& directory, const FlushLog& log) {
  std::string resolved = ResolveDirectory(directory);
  if (resolved.empty()) {
    return InMemory(std::string("no data directory: neither XDG_DATA_HOME nor HOME is set") +
                    kNotKept);
  }
  std::error_code error;
  if (!MakeDirectories(resolved, error)) {
    std::string reason = error ? error.message() : "not a directory";
    return InMemory("cannot create the data directory " + resolved + " (" + reason + ")" +
                    kNotKept);
  }
  return OpenWritable(resolved, log);
}

OpenedStore OpenStoreForReading(const std::string& directory) {
  OpenedStore opened;
  std::string resolved = ResolveDirectory(directory);
  if (resolved.empty() || !Exists(StorePath(resolved))) {
    opened.store = std::make_unique<MemoryStore>();
    return opened;
  }
  std::string problem;
  {
    PrivateCopy copy(StorePath(resolved));
    problem = copy.Problem();
    if (problem.empty()) {
      try {
        SqliteStore disk(copy.Directory());
        opened.store = ReadIntoMemory(disk);
        opened.persistent = true;
        return opened;
      } catch (const StoreOpenError& error) {
        problem = error.what();
      }
    }
  }
  opened.store = std::make_unique<MemoryStore>();
  opened.messages.push_back("cannot read the stored game " + StorePath(resolved) + " (" + problem +
                            ")");
  return opened;
}

}  // namespace platform
