#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace engine::testing {

// While one of these lives, every SQLite connection opened in the process goes through a file layer that
// hands everything to the system's but the faults it is told to make:
// - writes fail as on a full disk once `room` bytes have been written (a disk that fills up under a
//   running game without a filesystem of its own to fill);
// - unlocks of the lock slots in the log's index fail as the system call would, the lock still held;
// - SQLite's waits pass on a clock of this layer's own, not in fact, so that a test sees how long a
//   wait would have stalled the game without waiting for it.
class FaultyDiskVfs {
 public:
  explicit FaultyDiskVfs(std::int64_t room = 0) {
    state() = State{};
    state().room = room;
    state().real = sqlite3_vfs_find(nullptr);
    vfs_ = *state().real;
    vfs_.zName = "faulty-disk";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
    vfs_.xOpen = open;
    vfs_.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
      return state().real->xDelete(state().real, name, sync);
    };
    vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
      return state().real->xAccess(state().real, name, flags, result);
    };
    vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
      return state().real->xFullPathname(state().real, name, size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
      state().waited += std::chrono::microseconds(microseconds);
      return microseconds;
    };
    EXPECT_EQ(sqlite3_vfs_register(&vfs_, /*makeDflt=*/1), SQLITE_OK);
  }
  ~FaultyDiskVfs() { sqlite3_vfs_unregister(&vfs_); }
  FaultyDiskVfs(const FaultyDiskVfs&) = delete;
  FaultyDiskVfs& operator=(const FaultyDiskVfs&) = delete;

  // Room for this many more bytes, or for as many as are written.
  void setRoom(std::int64_t room) { state().room = room; }
  void empty() { state().room = std::numeric_limits<std::int64_t>::max(); }
  // The next `count` unlocks of a slot in the log's index fail.
  void failIndexUnlocks(int count) { state().unlocksToFail = count; }
  int failedUnlocks() const { return state().failedUnlocks; }
  // How long SQLite has waited, in all, on this layer's clock.
  std::chrono::microseconds waited() const { return state().waited; }

 private:
  struct State {
    sqlite3_vfs* real = nullptr;
    std::int64_t room = 0;
    int unlocksToFail = 0;
    int failedUnlocks = 0;
    std::chrono::microseconds waited{0};
  };
  static State& state() {
    static State shared;
    return shared;
  }

  // The system's file follows this header in the memory SQLite gives for one.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<File*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->base.pMethods = nullptr;
    const int code = state().real->xOpen(state().real, name, shim->real, flags, outFlags);
    if (shim->real->pMethods != nullptr) shim->base.pMethods = &methods();
    return code;
  }

  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods table = {
        3,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
          return real(f)->pMethods->xRead(real(f), out, amount, offset);
        },
        [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
          if (amount > state().room) return SQLITE_FULL;
          state().room -= amount;
          return real(f)->pMethods->xWrite(real(f), data, amount, offset);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
          return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int count, int flags) {
          // The system's unlock fails and the lock stays; the system layer reports that as busy.
          if ((flags & SQLITE_SHM_UNLOCK) != 0 && state().unlocksToFail > 0) {
            --state().unlocksToFail;
            ++state().failedUnlocks;
            return SQLITE_BUSY;
          }
          return real(f)->pMethods->xShmLock(real(f), offset, count, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        // No memory-mapped reads: every byte goes through xRead and xWrite.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
          *out = nullptr;
          return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    return table;
  }

  sqlite3_vfs vfs_{};
};

}  // namespace engine::testing
