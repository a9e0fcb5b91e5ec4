#pragma once

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace engine {

// The file layer one store's connection goes through: the layer SQLite would use by default, except
// that every wait SQLite makes comes out of an allowance the store sets. SQLite waits not only in its
// busy handler (which its timeout bounds) but also, between retries, when it finds the log's lock slots
// in a state it did not expect (after an unlock the system refused, say): about ten seconds before it
// gives up. A frame's save must not stall the game like that, so a frame is allowed no wait at all, and
// opening and closing what a second copy of the game needs to finish a commit.
class BoundedWaitVfs {
 public:
  // Wraps the default layer as it is now, under a name of its own; registered until destroyed, which
  // must come after every connection opened through it has closed.
  BoundedWaitVfs();
  ~BoundedWaitVfs();
  BoundedWaitVfs(const BoundedWaitVfs&) = delete;
  BoundedWaitVfs& operator=(const BoundedWaitVfs&) = delete;

  const char* name() const { return name_.c_str(); }
  // How long SQLite may wait, in all, from now until the allowance is set again.
  void allow(std::chrono::microseconds wait) { allowance_ = wait; }

 private:
  // The layer's calls carry only the layer; it points back at what it belongs to.
  static BoundedWaitVfs& of(sqlite3_vfs* vfs) { return *static_cast<BoundedWaitVfs*>(vfs->pAppData); }
  static sqlite3_vfs* inner(sqlite3_vfs* vfs) { return of(vfs).wrapped_; }
  static int sleep(sqlite3_vfs* vfs, int microseconds);

  std::string name_;
  sqlite3_vfs* wrapped_;
  sqlite3_vfs vfs_{};
  std::chrono::microseconds allowance_{0};
};

}  // namespace engine
