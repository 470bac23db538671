#pragma once

#include <sqlite3.h>

// What the tests' file layers over SQLite's own files share: a layer's file begins with
// SQLite's and the file below it, and every call the layer does not watch goes straight down.
namespace layered_vfs {

struct Head {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_file* Below(sqlite3_file* f) {
  return reinterpret_cast<Head*>(f)->real;
}

inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return Below(f)->pMethods->xRead(Below(f), b, n, o);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Below(f)->pMethods->xFileSize(Below(f), size);
}
inline int Lock(sqlite3_file* f, int level) {
  return Below(f)->pMethods->xLock(Below(f), level);
}
inline int Unlock(sqlite3_file* f, int level) {
  return Below(f)->pMethods->xUnlock(Below(f), level);
}
inline int CheckReservedLock(sqlite3_file* f, int* out) {
  return Below(f)->pMethods->xCheckReservedLock(Below(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
  return Below(f)->pMethods->xFileControl(Below(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) {
  return Below(f)->pMethods->xSectorSize(Below(f));
}
inline int DeviceCharacteristics(sqlite3_file* f) {
  return Below(f)->pMethods->xDeviceCharacteristics(Below(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Below(f)->pMethods->xShmMap(Below(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Below(f)->pMethods->xShmLock(Below(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
  Below(f)->pMethods->xShmBarrier(Below(f));
}
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Below(f)->pMethods->xShmUnmap(Below(f), deleteFlag);
}

// The calls a layer makes its own.
struct Watched {
  int (*close)(sqlite3_file*);
  int (*write)(sqlite3_file*, const void*, int, sqlite3_int64);
  int (*truncate)(sqlite3_file*, sqlite3_int64);
  int (*sync)(sqlite3_file*, int);
};

// Version 2: no memory-mapped I/O, so that every change goes through Write and is seen by a
// sync.
constexpr sqlite3_io_methods MethodsOf(Watched watched) {
  return {2,
          watched.close,
          Read,
          watched.write,
          watched.truncate,
          watched.sync,
          FileSize,
          Lock,
          Unlock,
          CheckReservedLock,
          FileControl,
          SectorSize,
          DeviceCharacteristics,
          ShmMap,
          ShmLock,
          ShmBarrier,
          ShmUnmap,
          nullptr,
          nullptr};
}

}  // namespace layered_vfs
