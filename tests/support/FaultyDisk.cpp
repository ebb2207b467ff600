/*
 * Forwards SQLite's file calls to the platform's default VFS, except that a write is refused with
 * SQLITE_FULL while the full switch is set. Constructing the object registers a copy of that VFS
 * as the default; Open then gives each file this layer's method table, and every later call
 * unwraps the handle to reach the real one. The callbacks are plain functions, so they find the
 * switch and the counter through the static current.
 */
#include "tests/support/FaultyDisk.h"

#include <cstring>

namespace tunas::test {
namespace {

// The layer's file: its own header, then the real file's state.
struct File {
  // Must stay the first member: SQLite knows the file only as an sqlite3_file pointer, which Real
  // casts back to File.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return M(f)->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  // With no live object, writes pass straight through.
  if (FaultyDisk::current && FaultyDisk::current->full_) {
    ++FaultyDisk::current->refused_;
    return SQLITE_FULL;
  }
  return M(f)->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return M(f)->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f)->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return M(f)->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return M(f)->xUnfetch(Real(f), at, p); }

// The 3 is the table's version, telling SQLite that the shared-memory and fetch entries exist; the
// order is that of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,       Close,    Read,         Write,         Truncate,   Sync,
                                     FileSize, Lock,    Unlock,       CheckReservedLock, FileControl, SectorSize,
                                     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
  auto* file = reinterpret_cast<File*>(f);
  // The real file's state lies right behind File in the block SQLite allocated, which is why
  // szOsFile is enlarged in the constructor.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  int rc = real->xOpen(real, name, file->real, flags, outFlags);
  // SQLite closes a file whose pMethods is set even when its open failed, so this mirrors what the
  // real open left.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}

}  // namespace

FaultyDisk* FaultyDisk::current = nullptr;

FaultyDisk::FaultyDisk() {
  real_ = sqlite3_vfs_find(nullptr);
  // The copy keeps the real functions for everything but opening, such as deleting files.
  std::memcpy(&vfs_, real_, sizeof vfs_);
  vfs_.zName = "tunas-faulty-disk";
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.pAppData = real_;
  vfs_.xOpen = Open;
  vfs_.pNext = nullptr;
  sqlite3_vfs_register(&vfs_, 1);
  current = this;
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering it again with 1 makes the real VFS the default once more.
  sqlite3_vfs_register(real_, 1);
  current = nullptr;
}

}  // namespace tunas::test
