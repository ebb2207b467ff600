// A disk that fills up on demand: an SQLite file layer over the real one that, once full, fails
// every write with SQLITE_FULL, as a device without space does. Installed as the default for the
// life of the object, so the preference store opened meanwhile writes through it.
#pragma once
#include <sqlite3.h>

namespace tunas::test {

class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void SetFull(bool full) { full_ = full; }
  int refusedWrites() const { return refused_; }

  static FaultyDisk* current;
  bool full_ = false;
  int refused_ = 0;

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
};

}  // namespace tunas::test
