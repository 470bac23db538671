/*
 * Reads a whole regular file into memory and answers an empty string, or the problem as text. The
 * checks come before the buffer is touched, so a refused file leaves it as it was.
 */
#include "platform/sdl/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::sdl {

std::string ReadAssetFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait here before the type
  // check could refuse it.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  std::string problem;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = "a folder, not a file";
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxAssetBytes) {
    problem = "larger than " + std::to_string(kMaxAssetBytes / (1024 * 1024)) + " MB";
  } else {
    bytes->resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes->size()) {
      ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) problem = std::strerror(errno);
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    // If the file shrank after fstat, read answers 0 early and the unread tail is cut off.
    bytes->resize(done);
  }
  close(fd);
  return problem;
}

}  // namespace platform::sdl
