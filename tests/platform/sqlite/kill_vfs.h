#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

#include "layered_vfs.h"

// A file layer under SQLite that counts every change it makes to the disk (a write, a
// truncation, a sync, a deletion) and kills the process just before the one numbered
// `KillAt()`, so that a test can stop a writer at every such instant in turn.
namespace kill_vfs {

inline sqlite3_vfs*& Real() {
  static sqlite3_vfs* real = nullptr;
  return real;
}
inline long& Count() {
  static long count = 0;
  return count;
}
// 0: never kill.
inline long& KillAt() {
  static long at = 0;
  return at;
}

inline void Step() {
  if (++Count() == KillAt()) kill(getpid(), SIGKILL);
}

// Laid out as layered_vfs::Head.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_file* R(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

inline int Close(sqlite3_file* f) {
  int code = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
  return code;
}
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  Step();
  return R(f)->pMethods->xWrite(R(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  Step();
  return R(f)->pMethods->xTruncate(R(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
  Step();
  return R(f)->pMethods->xSync(R(f), flags);
}

inline const sqlite3_io_methods* Methods() {
  static const sqlite3_io_methods methods = layered_vfs::MethodsOf({Close, Write, Truncate, Sync});
  return &methods;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
  file->base.pMethods = nullptr;
  int code = Real()->xOpen(Real(), name, file->real, flags, out);
  if (code == SQLITE_OK || file->real->pMethods) file->base.pMethods = Methods();
  return code;
}
inline int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  Step();
  return Real()->xDelete(Real(), name, syncDir);
}

// Kills the process just before its `killAt`-th change to the disk from now on (0: never).
inline void Arm(long killAt) {
  KillAt() = killAt;
  Count() = 0;
}

// Puts the counting layer under every database opened from now on in this process.
inline void Install(long killAt) {
  static sqlite3_vfs vfs;
  Arm(killAt);
  if (Real() != nullptr) return;
  Real() = sqlite3_vfs_find(nullptr);
  vfs = *Real();
  vfs.zName = "kill-at";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace kill_vfs
