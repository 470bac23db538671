/*
 * Renames an unusable database and its logs to a free, time-stamped name in the same folder, then
 * syncs that folder so the renames outlast a power cut.
 */
#include "platform/sqlite/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// Looks at the name without following links, so a dangling link still counts as taken.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

// A second move within the same second gets "-2", the next "-3".
std::string FreeAsideName(const std::string& path, const std::string& stamp) {
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

const std::vector<std::string>& CompanionSuffixes() {
  static const std::vector<std::string> suffixes = {"-wal", "-shm", "-journal"};
  return suffixes;
}

void SyncDirectory(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Time 0 gives 19700101T000000Z: 16 characters, well within the buffer.
std::string UtcStamp(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A missing main file is no error: logs left without it are still moved. `error` must not be null.
std::string MoveAside(const std::string& path, std::time_t now, std::string* error) {
  std::string aside = FreeAsideName(path, UtcStamp(now));
  if (Exists(path) && std::rename(path.c_str(), aside.c_str()) != 0) {
    *error = std::strerror(errno);
    return "";
  }
  // A log left beside a new, empty database would be replayed into it.
  for (const std::string& suffix : CompanionSuffixes()) {
    if (!Exists(path + suffix)) continue;
    // The suffix stays last, so SQLite still pairs the log with the renamed database.
    if (std::rename((path + suffix).c_str(), (aside + suffix).c_str()) != 0) {
      *error = (path + suffix) + ": " + std::strerror(errno);
      return "";
    }
  }
  SyncDirectory(std::filesystem::path(path).parent_path().string());
  return aside;
}

}  // namespace platform
