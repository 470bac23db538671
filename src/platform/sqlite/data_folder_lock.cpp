/*
 * Locks a data folder through flock on a descriptor of the folder itself, which stays open in fd_
 * until the destructor closes it and so releases the lock. Acquire returns null only when the lock
 * is already held elsewhere; other failures give an object with fd_ at -1.
 */
#include "platform/sqlite/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sqlite/open_store.h"

namespace platform {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& directory,
                                                        std::string* error) {
  std::string resolved = directory.empty() ? DefaultDataDirectory() : directory;
  std::error_code ignored;
  if (!resolved.empty()) MakeDirectories(resolved, ignored);
  // The folder itself is locked, so no lock file is ever left behind.
  int fd = resolved.empty() ? -1 : open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  // LOCK_NB reports a held lock at once as EWOULDBLOCK instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int reason = errno;
    close(fd);
    if (reason == EWOULDBLOCK) {
      *error = "another copy of the game is already playing with the data folder " + resolved;
      return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

}  // namespace platform
