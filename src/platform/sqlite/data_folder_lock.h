#pragma once

#include <memory>
#include <string>

namespace platform {

// Held while a copy of the game plays on a data folder, so that two copies never write the
// same store: the last writer would win. Released when destroyed (or when the process ends).
class DataFolderLock {
 public:
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Locks `directory` (empty: the default data folder). Null, with the line to show in
  // `error`, when another process holds it. A folder that does not exist or cannot be opened
  // gives a lock that holds nothing: that run keeps nothing on disk anyway.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& directory, std::string* error);

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
