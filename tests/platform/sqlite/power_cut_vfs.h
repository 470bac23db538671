#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "layered_vfs.h"

// A file layer under SQLite that remembers, for every file it opens, what the disk holds for
// certain: the content at the last sync that returned (or at the first open). Cutting the
// power puts back that content in every file that changed since (or, scrambled, a mix of old,
// new and garbage in each sector of changed bytes) and kills the process, as a machine that
// loses its page cache would. The cut comes just before the sync numbered `CutAt()`, or when
// the test calls `CutPower()`.
namespace power_cut_vfs {

enum class Loss { Drop, Scramble };

struct State {
  sqlite3_vfs* real = nullptr;
  long syncs = 0;
  long cutAt = 0;  // 0: never
  Loss loss = Loss::Drop;
  std::uint32_t seed = 1;
  // Path to what the disk surely holds; nullopt: the file was not there.
  std::map<std::string, std::optional<std::string>> durable;
};

inline State& S() {
  static State state;
  return state;
}

inline std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a sector of changed bytes holds after the cut: the old bytes, the new, or garbage.
inline std::string Scrambled(const std::string& old, const std::string& now, std::mt19937& random) {
  constexpr std::size_t kSector = 512;
  const std::size_t size = random() % 2 ? now.size() : old.size();
  std::string out(size, '\0');
  for (std::size_t start = 0; start < size; start += kSector) {
    const auto choice = random() % 3;
    for (std::size_t i = start; i < std::min(size, start + kSector); ++i) {
      const char before = i < old.size() ? old[i] : '\0';
      const char after = i < now.size() ? now[i] : '\0';
      if (before == after) {
        out[i] = before;
      } else {
        out[i] = choice == 0 ? before : choice == 1 ? after : static_cast<char>(random());
      }
    }
  }
  return out;
}

inline void Rewrite(const std::string& path, const std::string& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;  // gone: nothing of it to lose
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    // The file keeps its length; the test then sees more than was synced, never less.
  }
  close(fd);
}

// Loses what was not synced and ends the process there, as the power going off would.
[[noreturn]] inline void CutPower() {
  std::mt19937 random(S().seed);
  for (const auto& [path, kept] : S().durable) {
    const std::optional<std::string> now = ReadWhole(path);
    if (!now) continue;
    const std::string old = kept.value_or(std::string());
    if (*now == old) continue;
    Rewrite(path, S().loss == Loss::Scramble ? Scrambled(old, *now, random) : old);
  }
  kill(getpid(), SIGKILL);
  _exit(99);
}

// Laid out as layered_vfs::Head, with the file's name after it.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  std::string* path;  // null for a file without a name
};

inline File* F(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}
inline sqlite3_file* R(sqlite3_file* f) {
  return F(f)->real;
}

inline int Close(sqlite3_file* f) {
  int code = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
  delete F(f)->path;
  F(f)->path = nullptr;
  return code;
}
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return R(f)->pMethods->xWrite(R(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return R(f)->pMethods->xTruncate(R(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
  if (++S().syncs == S().cutAt) CutPower();
  int code = R(f)->pMethods->xSync(R(f), flags);
  if (code == SQLITE_OK && F(f)->path) S().durable[*F(f)->path] = ReadWhole(*F(f)->path);
  return code;
}

inline const sqlite3_io_methods* Methods() {
  static const sqlite3_io_methods methods = layered_vfs::MethodsOf({Close, Write, Truncate, Sync});
  return &methods;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  File* file = F(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, static_cast<std::size_t>(S().real->szOsFile));
  file->base.pMethods = nullptr;
  file->path = nullptr;
  // What a file holds when first seen is taken as on the disk already.
  if (name != nullptr) {
    std::string path = name;
    if (S().durable.count(path) == 0) S().durable[path] = ReadWhole(path);
    file->path = new std::string(path);
  }
  int code = S().real->xOpen(S().real, name, file->real, flags, out);
  if (code == SQLITE_OK || file->real->pMethods) {
    file->base.pMethods = Methods();
  } else {
    delete file->path;
    file->path = nullptr;
  }
  return code;
}

// A deleted file's unsynced bytes go with it.
inline int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  S().durable.erase(name);
  return S().real->xDelete(S().real, name, syncDir);
}

// Cuts the power just before the `cutAt`-th sync from now on (0: only at CutPower()).
inline void Arm(long cutAt, Loss loss = Loss::Drop, std::uint32_t seed = 1) {
  S().cutAt = cutAt;
  S().syncs = 0;
  S().loss = loss;
  S().seed = seed;
}

inline long SyncsSoFar() {
  return S().syncs;
}

// Puts the layer under every database opened from now on in this process.
inline void Install() {
  static sqlite3_vfs vfs;
  if (S().real != nullptr) return;
  S().real = sqlite3_vfs_find(nullptr);
  vfs = *S().real;
  vfs.zName = "power-cut";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + S().real->szOsFile;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  sqlite3_vfs_register(&vfs, 1);
}

// How a run under the layer ended.
struct Outcome {
  bool finished = false;  // the body returned; the power was cut after it
  bool saved = false;     // and it said its work was saved
  long syncs = 0;         // the syncs it made after its last Arm (when finished)
};

// Runs `body` in a child under the layer (the body arms it where counting starts), then cuts
// the power once it returns. The parent sees what the body said before the cut.
inline Outcome RunUntilCut(const std::function<bool()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Install();
    Arm(0);
    bool saved = false;
    try {
      saved = body();
    } catch (...) {
      _exit(97);
    }
    const long report[2] = {saved ? 1L : 0L, SyncsSoFar()};
    if (write(fds[1], report, sizeof report) != sizeof report) _exit(98);
    CutPower();
  }
  close(fds[1]);
  long report[2] = {0, 0};
  const bool finished = read(fds[0], report, sizeof report) == sizeof report;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
    throw std::runtime_error("the run under the power-cut layer ended by itself");
  }
  return {finished, finished && report[0] == 1, report[1]};
}

// RUNGS_POWER_CUT_SEEDS (make fuzz) scrambles with more seeds than the few of make test.
inline int ScrambleSeeds(int quick) {
  const char* text = std::getenv("RUNGS_POWER_CUT_SEEDS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : quick;
}

}  // namespace power_cut_vfs
