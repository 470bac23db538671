#include "platform/sqlite/open_store.h"

#include <pwd.h>
#include <unistd.h>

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

// Keeps what the unwritable file holds, so the player still sees their progress this run.
std::unique_ptr<KeyValueStore> CopyIntoMemory(const std::string& directory) {
  auto memory = std::make_unique<MemoryStore>();
  try {
    SqliteStore disk(directory, SqliteStore::Mode::ReadOnly);
    for (const auto& [key, value] : disk.All()) {
      if (const int* i = std::get_if<int>(&value)) {
        memory->SetInt(key, *i);
      } else {
        memory->SetFloat(key, std::get<float>(value));
      }
    }
  } catch (const StoreOpenError&) {
    // Nothing readable: the defaults it is.
  }
  return memory;
}

// A log whose database is gone would be replayed into the new, empty database.
void MoveOrphanCompanions(const std::string& path, OpenedStore& opened) {
  if (Exists(path)) return;
  for (const std::string& suffix : CompanionSuffixes()) {
    if (!Exists(path + suffix)) continue;
    std::string error;
    std::string aside = MoveAside(path, std::time(nullptr), &error);
    opened.messages.push_back(aside.empty()
                                  ? "Found " + path + suffix +
                                        " without its database and could not move it "
                                        "aside (" +
                                        error + ")"
                                  : "Found " + path + suffix +
                                        " without its database; moved it to " + aside + suffix);
    return;
  }
}

std::unique_ptr<KeyValueStore> OpenLogged(const std::string& directory, const FlushLog& log) {
  auto store = std::make_unique<SqliteStore>(directory);
  if (log) store->SetLogSink(log);
  return store;
}

OpenedStore OpenWritable(const std::string& directory, const FlushLog& log) {
  OpenedStore opened;
  std::string path = StorePath(directory);
  MoveOrphanCompanions(path, opened);
  try {
    opened.store = OpenLogged(directory, log);
    opened.persistent = true;
    return opened;
  } catch (const StoreOpenError& error) {
    if (error.kind() == StoreOpenError::Kind::CannotWrite) {
      opened.store = CopyIntoMemory(directory);
      opened.messages.push_back("Cannot write the stored game " + path + " (" + error.what() + ")" +
                                kNotKept);
      return opened;
    }
    std::string moveError;
    std::string aside = MoveAside(path, std::time(nullptr), &moveError);
    if (aside.empty()) {
      opened.store = std::make_unique<MemoryStore>();
      opened.messages.push_back("The stored game " + path + " cannot be opened (" + error.what() +
                                ") nor moved aside (" + moveError + ")" + kNotKept);
      return opened;
    }
    opened.messages.push_back("The stored game " + path + " cannot be opened (" + error.what() +
                              "); moved it to " + aside + " and starting with defaults");
  }
  try {
    opened.store = OpenLogged(directory, log);
    opened.persistent = true;
  } catch (const StoreOpenError& error) {
    opened.store = std::make_unique<MemoryStore>();
    opened.messages.push_back("Cannot create the stored game " + path + " (" + error.what() + ")" +
                              kNotKept);
  }
  return opened;
}

std::string ResolveDirectory(const std::string& directory) {
  return directory.empty() ? DefaultDataDirectory() : directory;
}

}  // namespace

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
    return InMemory(std::string("No data directory: neither XDG_DATA_HOME nor HOME is set") +
                    kNotKept);
  }
  std::error_code error;
  std::filesystem::create_directories(resolved, error);
  if (error || !std::filesystem::is_directory(resolved, error)) {
    std::string reason = error ? error.message() : "not a directory";
    return InMemory("Cannot create the data directory " + resolved + " (" + reason + ")" +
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
  try {
    opened.store = std::make_unique<SqliteStore>(resolved, SqliteStore::Mode::ReadOnly);
    opened.persistent = true;
  } catch (const StoreOpenError& error) {
    opened.store = std::make_unique<MemoryStore>();
    opened.messages.push_back("Cannot read the stored game " + StorePath(resolved) + " (" +
                              error.what() + ")");
  }
  return opened;
}

}  // namespace platform
