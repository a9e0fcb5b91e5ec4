/*
 * Registers a SQLite file layer that forwards to the default one and limits only sleeping. The
 * constructor fills the call table, and each callback finds its object through pAppData, so the
 * object must stay at one address while registered. Sleeps draw down one allowance, which starts
 * at zero and is set by allow().
 */
#include "engine/settings/internal/bounded_wait_vfs.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace engine {
namespace {

// The version whose calls are all passed on below; the later one only adds hooks for swapping system
// calls, which nothing here uses.
constexpr int kVfsVersion = 2;

// SQLite finds a layer by name, so each object takes a new number; the counter is atomic so that
// two threads never get the same one.
std::atomic<unsigned> vfsCount{0};

}  // namespace

BoundedWaitVfs::BoundedWaitVfs()
    : name_("wayring-bounded-wait-" + std::to_string(++vfsCount)), wrapped_(sqlite3_vfs_find(nullptr)) {
  // Claims no call the wrapped layer lacks: version 1 stays 1, while version 3 becomes 2.
  vfs_.iVersion = std::min(wrapped_->iVersion, kVfsVersion);
  // SQLite reserves this many bytes for the file object that the wrapped xOpen fills in, so the
  // size must be the wrapped layer's.
  vfs_.szOsFile = wrapped_->szOsFile;
  vfs_.mxPathname = wrapped_->mxPathname;
  vfs_.zName = name_.c_str();
  // Every call but the wait goes to the wrapped layer as if it had been made to it.
  vfs_.pAppData = this;
  vfs_.xOpen = [](sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    return inner(vfs)->xOpen(inner(vfs), name, file, flags, outFlags);
  };
  vfs_.xDelete = [](sqlite3_vfs* vfs, const char* name, int sync) {
    return inner(vfs)->xDelete(inner(vfs), name, sync);
  };
  vfs_.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return inner(vfs)->xAccess(inner(vfs), name, flags, result);
  };
  vfs_.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return inner(vfs)->xFullPathname(inner(vfs), name, size, out);
  };
  vfs_.xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return inner(vfs)->xDlOpen(inner(vfs), name); };
  vfs_.xDlError = [](sqlite3_vfs* vfs, int size, char* out) { inner(vfs)->xDlError(inner(vfs), size, out); };
  vfs_.xDlSym = [](sqlite3_vfs* vfs, void* library, const char* symbol) {
    return inner(vfs)->xDlSym(inner(vfs), library, symbol);
  };
  vfs_.xDlClose = [](sqlite3_vfs* vfs, void* library) { inner(vfs)->xDlClose(inner(vfs), library); };
  vfs_.xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
    return inner(vfs)->xRandomness(inner(vfs), size, out);
  };
  vfs_.xSleep = sleep;
  vfs_.xCurrentTime = [](sqlite3_vfs* vfs, double* now) { return inner(vfs)->xCurrentTime(inner(vfs), now); };
  vfs_.xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
    return inner(vfs)->xGetLastError(inner(vfs), size, out);
  };
  if (vfs_.iVersion >= 2) {
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
      return inner(vfs)->xCurrentTimeInt64(inner(vfs), now);
    };
  }
  sqlite3_vfs_register(&vfs_, /*makeDflt=*/0);
}

BoundedWaitVfs::~BoundedWaitVfs() {
  sqlite3_vfs_unregister(&vfs_);
}

int BoundedWaitVfs::sleep(sqlite3_vfs* vfs, int microseconds) {
  BoundedWaitVfs& self = of(vfs);
  // With 5000 microseconds left, a request for 3000 is granted whole and leaves 2000; the next
  // 3000 gets 2000, and a third returns 0 without sleeping.
  const auto granted = std::min(std::chrono::microseconds(microseconds), self.allowance_);
  if (granted.count() <= 0) return 0;
  self.allowance_ -= granted;
  return self.wrapped_->xSleep(self.wrapped_, static_cast<int>(granted.count()));
}

}  // namespace engine
