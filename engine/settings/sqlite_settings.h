#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/settings/memory_settings.h"
#include "engine/settings/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class BoundedWaitVfs;

// Settings kept in one SQLite file. The whole table is read into memory at open and every read is
// served from there. Writes only mark keys dirty; flush() writes them in one transaction, so calling it
// every frame costs nothing on the frames where no setting changed. The file is kept in WAL mode with
// synchronous=FULL.
class SqliteSettings final : public SettingsStore {
 public:
  // Why an open failed decides what the caller may do with the file.
  enum class OpenFailure {
    kNone,
    // The file itself is unusable (not a database, damaged, not ours): safe to move aside.
    kBadFile,
    // The file may well be fine (locked by another process, read-only or unreadable for this user, disk
    // full, out of memory), or is no file at all (a folder, a pipe, a device): leave it be.
    kUnavailable,
  };
  struct OpenResult {
    std::unique_ptr<SqliteSettings> store;
    OpenFailure failure = OpenFailure::kNone;
    std::string problem;  // one line, empty on success
  };
  // Opens the file, creating it when absent. The parent folder must exist. Anything but an ordinary file
  // at the path, or beside it under a companion's name, is refused as unavailable, untouched.
  static OpenResult open(const std::filesystem::path& file);
  // What open() would find wrong with the database file alone, as if no log or journal lay beside it;
  // nothing is written and no companion looked at. kNone when it is a sound store of ours.
  static OpenResult checkAlone(const std::filesystem::path& file);

  struct DatabaseCloser {
    void operator()(sqlite3* database) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Only open() can make the key, so only open() constructs.
  class OpenKey {
    friend class SqliteSettings;
    OpenKey() = default;
  };
  SqliteSettings(OpenKey, std::filesystem::path file, std::unique_ptr<BoundedWaitVfs> vfs, Database database,
                 MemorySettings cache);
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;
  // Flushes as at close, unless a flush at close has already given up on what is still waiting.
  ~SqliteSettings() override;

  std::string getString(std::string_view key, std::string_view fallback) const override;
  using SettingsStore::getString;
  void setString(std::string_view key, std::string_view value) override;
  std::int32_t getInt(std::string_view key, std::int32_t fallback) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void wipe() override;
  SettingsEntries entries() const override;
  // A frame's flush: it never waits for a lock. A failed flush keeps every change pending, so the next
  // frame tries again, on a connection of its own when the lock state of the old one went wrong.
  void flush() override;

  // Why the last flush failed; empty after a flush that succeeded.
  std::string flushProblem() const override { return flushProblem_; }
  void flushAtClose() override;
  UnsavedSettings unsaved() const override;

 private:
  int prepareStatements();
  void markDirty(std::string_view key);
  void flushNow();
  // Both give SQLite's result code, and the system's error number with a failure.
  int writePending(int& systemErrno);
  int reconnect(int& systemErrno);

  std::filesystem::path file_;
  // Declared before the database, so that it outlives every connection made through it.
  std::unique_ptr<BoundedWaitVfs> vfs_;
  // Statements are declared after the database so that they are finalized before it closes.
  Database database_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement deleteAll_;
  Statement upsert_;
  MemorySettings cache_;
  std::set<std::string, std::less<>> dirty_;
  bool wipePending_ = false;
  std::string flushProblem_;
  std::string flushError_;  // SQLite's words for why the last flush failed
  bool reconnectPending_ = false;
  bool gaveUpAtClose_ = false;
};

struct SettingsOpenResult {
  std::unique_ptr<SettingsStore> store;  // never null
  // One human-readable line for the log when something went wrong; empty when the file opened cleanly.
  std::string problem;
};

// Opens the settings file, creating it and its folders as needed. Nothing is ever deleted, and nothing
// set aside is named so that SQLite would pair it with a file it does not belong to
// (internal/store_files.h):
// - A damaged file (also one too short to be a database, even an empty one) is renamed to
//   "<name>.corrupt-YYYYMMDD-HHMMSS", its -wal, -shm and -journal companions each next to itself the
//   same way, and a fresh one takes its place. A companion without its file is renamed the same way,
//   since SQLite would delete it.
// - A rollback journal beside the file, which a store kept in WAL mode never has and SQLite would
//   delete or replay, is renamed to "<name>-journal.foreign-...".
// - A log whose pages are not the file's size, or with which the file fails its checks while it passes
//   them without it, belongs to another database: it is renamed to "<name>-wal.foreign-..." and the
//   file opens as it is. A log that SQLite would replay only in part (a frame fails and a commit
//   follows) is first copied byte for byte to "<name>-wal.damaged-...".
// - Something other than an ordinary file at the path or a companion's (a folder, a pipe, a device), a
//   name too long for the companions, and a file that is read-only, unreadable, on a full disk or whose
//   write lock another program holds, are left as they are and the store lives in memory only (it then
//   names every key written as not saved), as it does when no file can be kept at all.
// Never throws for a bad file.
SettingsOpenResult openSettingsFile(const std::filesystem::path& file);

// Why no store can be kept under this name, empty when one can. Its companions and the name it would be
// moved aside to are longer than the file's own name and must fit the system's limits too: SQLite
// would otherwise make the file and then fail on its log.
std::string settingsNameProblem(const std::filesystem::path& file);

// $XDG_DATA_HOME/wayring/settings.db, else $HOME/.local/share/wayring/settings.db.
std::filesystem::path defaultSettingsPath();

}  // namespace engine
