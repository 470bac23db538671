#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store.h"

namespace platform {

// The store the game runs with, and the lines a person should read about how it was opened.
struct OpenedStore {
  std::unique_ptr<KeyValueStore> store;
  std::vector<std::string> messages;  // empty when all went well
  bool persistent = false;            // false: this run's progress is not kept
};

// $XDG_DATA_HOME/rungs when that is an absolute path, else $HOME/.local/share/rungs; empty
// when neither names a place. Either argument may be null.
std::string DefaultDataDirectory(const char* xdgDataHome, const char* home);
// The same from this process's environment (and the password database when HOME is unset).
std::string DefaultDataDirectory();

// Makes `path` and every missing folder above it, each with mode 0700. False, with the reason
// in `error` (empty when something else than a folder is in the way), when it cannot.
bool MakeDirectories(const std::filesystem::path& path, std::error_code& error);

// Where the store's line about a failed save goes; null: standard error.
using FlushLog = std::function<void(const std::string&)>;

// Opens the store in `directory` (empty: the default), creating the directory when missing.
// Never fails: a file that is not a usable store is moved aside and a fresh one begins; when
// nothing can be written the game gets a store in memory.
OpenedStore OpenStore(const std::string& directory, const FlushLog& log = nullptr);

// Opens the store only to read it: creates, moves and writes nothing. A missing store reads
// as empty; one that cannot be read gives an empty store and a message.
OpenedStore OpenStoreForReading(const std::string& directory);

}  // namespace platform
