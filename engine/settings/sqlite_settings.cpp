#include "engine/settings/sqlite_settings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/path_kind.h"
#include "engine/core/quoted.h"
#include "engine/settings/internal/bounded_wait_vfs.h"
#include "engine/settings/internal/store_files.h"

namespace engine {
namespace {

using OpenFailure = SqliteSettings::OpenFailure;
using Statement = SqliteSettings::Statement;

constexpr std::string_view kStringKind = "string";
constexpr std::string_view kIntegerKind = "integer";

// The value column has no declared type on purpose: without affinity SQLite keeps text as text and
// integers as integers, and the kind column says which one the game wrote.
constexpr std::string_view kCreateTable = R"(CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('string', 'integer')),
  value NOT NULL
) WITHOUT ROWID)";

// How long to wait for a lock held by another process (a second copy of the game). Opening and closing
// may wait long enough to ride out the other's commit; a frame's flush must not stall the frame, so it
// gives up at once and the changes stay pending for the next frame. The busy timeout bounds SQLite's
// busy handler; the allowance bounds every other wait it makes as well (internal/bounded_wait_vfs.h).
constexpr int kOpenCloseBusyTimeoutMs = 2000;
constexpr int kFrameBusyTimeoutMs = 0;
constexpr std::chrono::microseconds kOpenCloseWait = std::chrono::milliseconds(kOpenCloseBusyTimeoutMs);
constexpr std::chrono::microseconds kFrameWait{0};

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

struct Failure {
  OpenFailure kind;
  std::string problem;
};

// Diagnostics from SQLite (integrity-check reports above all) may span lines; the log wants one.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Only the conditions that say nothing about the file itself keep it from being moved aside: moving a
// healthy file that another running copy of the game holds would cost the player their settings. A file
// this user may not read or write is no more damaged than a locked one, and one the system could not
// read or write (a full disk fails the index beside the log as an I/O error) no more than one on a
// full disk; a lock the system would not take or give back says nothing of the file either.
OpenFailure classify(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      return OpenFailure::kUnavailable;
    default:
      return OpenFailure::kBadFile;
  }
}

// SQLite's words for a failure just met, or plainer ones where the system said why: SQLite reports a
// disk that filled up while it made its index as an I/O error, a file that may grow no further as one
// too, and a folder this user may not write (where the log and index go) as a read-only database.
// `systemErrno`: the system's error number when SQLite failed, which it reads back from errno on asking
// and so must be asked at once.
std::string whyItFailed(sqlite3* database, int code, int systemErrno) {
  const char* name = database != nullptr ? sqlite3_db_filename(database, "main") : nullptr;
  // " \"/the/folder\"", or nothing when SQLite cannot say which file it was.
  const std::string folder = name != nullptr && *name != '\0'
                                 ? " " + engine::quoted(std::filesystem::path(name).parent_path().string())
                                 : "";
  const int primary = code & 0xff;
  if (primary == SQLITE_FULL) return "the disk is full";
  if (primary == SQLITE_PROTOCOL)
    return "the locks on its files are not as SQLite left them (locking protocol)";
  if (code == SQLITE_READONLY_DIRECTORY)
    return fmt::format("its folder{} cannot be written by this user", folder);
  if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
    switch (systemErrno) {
      case ENOSPC:
        return "the disk is full";
      case EDQUOT:
        return "this user's disk quota is used up";
      case EFBIG:
        return "the file would grow past the largest size this program may write";
      case EACCES:
      case EPERM:
        if (primary == SQLITE_CANTOPEN)
          return fmt::format("this user may not make files in its folder{}", folder);
        break;
      default:
        break;
    }
  }
  return oneLine(database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code));
}

// The system's error number behind the failure SQLite just reported. A failed statement does not always
// leave it with the connection; the file that failed keeps its own, and in WAL mode a save writes to the
// log, which the database's journal slot then holds.
int systemErrnoOf(sqlite3* database) {
  if (database == nullptr) return 0;
  if (const int number = sqlite3_system_errno(database); number != 0) return number;
  int number = 0;
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK &&
      log != nullptr && log->pMethods != nullptr &&
      log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &number) == SQLITE_OK && number != 0) {
    return number;
  }
  number = 0;
  sqlite3_file_control(database, "main", SQLITE_FCNTL_LAST_ERRNO, &number);
  return number;
}

Failure sqliteFailure(sqlite3* database, int code, std::string_view doing) {
  const int systemErrno = systemErrnoOf(database);
  return {classify(code), fmt::format("{}: {}", doing, whyItFailed(database, code, systemErrno))};
}

std::string_view columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

int prepare(sqlite3* database, std::string_view sql, Statement& statement, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  const int code =
      sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
  statement.reset(raw);
  return code;
}

// Runs one statement to the end, handing every row to onRow, which may stop the run with a failure.
template <typename OnRow>
std::optional<Failure> forEachRow(sqlite3* database, std::string_view sql, std::string_view doing,
                                  OnRow onRow) {
  Statement statement;
  int code = prepare(database, sql, statement);
  if (code == SQLITE_OK) {
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
      if (auto failure = onRow(statement.get())) return failure;
    }
    if (code == SQLITE_DONE) return std::nullopt;
  }
  return sqliteFailure(database, code, doing);
}

std::optional<Failure> run(sqlite3* database, std::string_view sql, std::string_view doing) {
  return forEachRow(database, sql, doing, [](sqlite3_stmt*) { return std::optional<Failure>(); });
}

std::optional<Failure> queryText(sqlite3* database, std::string_view sql, std::string_view doing,
                                 std::string& answer) {
  return forEachRow(database, sql, doing, [&](sqlite3_stmt* row) {
    answer = columnText(row, 0);
    return std::optional<Failure>();
  });
}

// Permissions say nothing of what the file holds: a file this user may not read or write is left be.
std::optional<Failure> checkAccess(const std::filesystem::path& file) {
  if (faccessat(AT_FDCWD, file.c_str(), R_OK, AT_EACCESS) != 0) {
    return Failure{OpenFailure::kUnavailable, "it cannot be read by this user"};
  }
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
    return Failure{OpenFailure::kUnavailable, "it is read-only"};
  }
  return std::nullopt;
}

std::optional<Failure> checkWritable(sqlite3* database) {
  if (sqlite3_db_readonly(database, "main") == 1) {
    return Failure{OpenFailure::kUnavailable, "it is read-only"};
  }
  return std::nullopt;
}

std::optional<Failure> checkIntegrity(sqlite3* database) {
  std::string verdict;
  if (auto failure = queryText(database, "PRAGMA quick_check(1)", "could not be read", verdict)) {
    return failure;
  }
  if (verdict == "ok") return std::nullopt;
  return Failure{OpenFailure::kBadFile, oneLine("failed the integrity check: " + verdict)};
}

// An empty database becomes ours; anything else must already hold our table, column for column.
std::optional<Failure> checkShape(sqlite3* database, bool& hasSettings) {
  bool hasOthers = false;
  auto failure = forEachRow(database, "SELECT name FROM sqlite_master WHERE type = 'table'",
                            "could not list its tables", [&](sqlite3_stmt* row) {
                              (columnText(row, 0) == "settings" ? hasSettings : hasOthers) = true;
                              return std::optional<Failure>();
                            });
  if (failure) return failure;
  if (!hasSettings) {
    if (!hasOthers) return std::nullopt;
    return Failure{OpenFailure::kBadFile, "it is a database of something else (no settings table)"};
  }

  std::vector<std::string> columns;
  std::vector<std::string> keyColumns;
  failure = forEachRow(database, "PRAGMA table_info(settings)", "could not read its table layout",
                       [&](sqlite3_stmt* row) {
                         // Columns: cid, name, type, notnull, dflt_value, pk.
                         columns.emplace_back(columnText(row, 1));
                         if (sqlite3_column_int(row, 5) != 0) keyColumns.push_back(columns.back());
                         return std::optional<Failure>();
                       });
  if (failure) return failure;
  if (columns != std::vector<std::string>{"key", "kind", "value"}) {
    return Failure{OpenFailure::kBadFile,
                   oneLine(fmt::format("its settings table has the columns {} instead of key, kind, value",
                                       fmt::join(columns, ", ")))};
  }
  if (keyColumns != std::vector<std::string>{"key"}) {
    return Failure{OpenFailure::kBadFile, "its settings table is not keyed by its key column"};
  }
  return std::nullopt;
}

std::optional<Failure> configure(sqlite3* database) {
  std::string mode;
  if (auto failure = queryText(database, "PRAGMA journal_mode=WAL", "could not switch to WAL", mode)) {
    return failure;
  }
  if (mode != "wal") {
    return Failure{OpenFailure::kUnavailable,
                   fmt::format("could not switch to WAL (stays in {} mode)", mode)};
  }
  // FULL syncs the log at every commit: a frame's flush is then durable even across a power cut.
  if (auto failure = run(database, "PRAGMA synchronous=FULL", "could not set synchronous writes")) {
    return failure;
  }
  return run(database, kCreateTable, "could not create the settings table");
}

// In WAL mode a program that holds the write lock does not keep others from opening and reading the
// file, only from ever saving to it: find that out now, while the game can still say so and keep the
// store in memory, rather than at every frame's flush. A brief hold is waited out.
std::optional<Failure> probeWriteLock(sqlite3* database) {
  if (auto failure = run(database, "BEGIN IMMEDIATE", "could not take its write lock")) {
    if ((sqlite3_extended_errcode(database) & 0xff) == SQLITE_BUSY) {
      failure->problem = "another program holds its write lock, so nothing could be saved to it";
    }
    return failure;
  }
  return run(database, "COMMIT", "could not take its write lock");
}

std::optional<Failure> loadRow(sqlite3_stmt* row, MemorySettings& cache) {
  // Types first: reading a column as text may convert it, after which its reported type means nothing.
  const bool keyIsText = sqlite3_column_type(row, 0) == SQLITE_TEXT;
  const int valueType = sqlite3_column_type(row, 2);
  const std::string_view key = columnText(row, 0);
  const std::string_view kind = columnText(row, 1);
  if (keyIsText && kind == kStringKind && valueType == SQLITE_TEXT) {
    cache.storeString(key, columnText(row, 2));
    return std::nullopt;
  }
  if (keyIsText && kind == kIntegerKind && valueType == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
      cache.storeInt(key, static_cast<std::int32_t>(number));
      return std::nullopt;
    }
  }
  return Failure{OpenFailure::kBadFile, oneLine(fmt::format("it holds a malformed value for key '{}'", key))};
}

std::optional<Failure> load(sqlite3* database, MemorySettings& cache) {
  return forEachRow(database, "SELECT key, kind, value FROM settings", "could not read its settings",
                    [&](sqlite3_stmt* row) { return loadRow(row, cache); });
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

int bindEntry(sqlite3_stmt* upsert, std::string_view key, const StoredValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  int code = bindText(upsert, 1, key);
  if (code == SQLITE_OK) code = bindText(upsert, 2, text != nullptr ? kStringKind : kIntegerKind);
  if (code == SQLITE_OK) {
    code = text != nullptr ? bindText(upsert, 3, *text)
                           : sqlite3_bind_int(upsert, 3, std::get<std::int32_t>(value));
  }
  return code;
}

// Failures after which a connection's idea of the locks it holds may be wrong.
bool lockStateLost(int code) {
  switch (code) {
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_UNLOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_SHMLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK:
      return true;
    default:
      return (code & 0xff) == SQLITE_PROTOCOL;
  }
}

int step(const Statement& statement, int& systemErrno) {
  const int code = sqlite3_step(statement.get());
  if (code != SQLITE_DONE) systemErrno = systemErrnoOf(sqlite3_db_handle(statement.get()));
  sqlite3_reset(statement.get());
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

void SqliteSettings::DatabaseCloser::operator()(sqlite3* database) const {
  sqlite3_close_v2(database);
}

void SqliteSettings::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteSettings::OpenResult SqliteSettings::open(const std::filesystem::path& file) {
  const auto failed = [](Failure failure) {
    return OpenResult{nullptr, failure.kind, std::move(failure.problem)};
  };
  // A folder, a pipe or a device there is no damaged store: SQLite would open it (and write to a device).
  const PathKind kind = pathKind(file);
  if (!mayHoldFile(kind)) {
    return failed(
        {OpenFailure::kUnavailable, kind == PathKind::NameTooLong
                                        ? std::string("its name is too long for this system")
                                        : fmt::format("it is {}, not an ordinary file", describe(kind))});
  }
  // Nor is one beside it: SQLite would read its log from a pipe and delete it when closing.
  if (std::string problem = companionProblem(file); !problem.empty()) {
    return failed({OpenFailure::kUnavailable, std::move(problem)});
  }
  // Asked before SQLite looks: reading a file it may not write, it would still make its -shm beside it.
  if (kind == PathKind::OrdinaryFile) {
    if (auto failure = checkAccess(file)) return failed(std::move(*failure));
  }
  auto vfs = std::make_unique<BoundedWaitVfs>();
  vfs->allow(kOpenCloseWait);
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, kOpenFlags, vfs->name());
  Database database(raw);  // a failed open still hands back a handle to close
  std::optional<Failure> failure;
  if (code != SQLITE_OK) failure = sqliteFailure(raw, code, "could not be opened");

  // Nothing may write to the file before it has passed every check, so that a file that is not ours is
  // moved aside exactly as it was. For the same reason closing must not checkpoint until then: that
  // would fold the log into the file and delete the log.
  bool hasTable = false;
  MemorySettings cache;
  if (!failure) {
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenCloseBusyTimeoutMs);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    failure = checkWritable(raw);
  }
  if (!failure) failure = checkIntegrity(raw);
  if (!failure) failure = checkShape(raw, hasTable);
  if (!failure && hasTable) failure = load(raw, cache);
  if (!failure) failure = configure(raw);
  if (!failure) failure = probeWriteLock(raw);
  if (failure) {
    database.reset();
    // A file this open made and could not begin to fill (on a full disk, say) holds nothing of anyone's:
    // it goes, rather than stand as an empty file that the next start would take for a damaged one.
    if (kind == PathKind::Absent && !holdsBytes(file) && pathKind(file) == PathKind::OrdinaryFile &&
        std::none_of(kCompanions.begin(), kCompanions.end(),
                     [&](auto c) { return present(companionOf(file, c)); })) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
    return failed(std::move(*failure));
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(raw, kFrameBusyTimeoutMs);
  vfs->allow(kFrameWait);

  auto store = std::make_unique<SqliteSettings>(OpenKey{}, file, std::move(vfs), std::move(database),
                                                std::move(cache));
  if (const int prepared = store->prepareStatements(); prepared != SQLITE_OK) {
    return failed(sqliteFailure(raw, prepared, "could not prepare its statements"));
  }
  return {std::move(store), OpenFailure::kNone, {}};
}

SqliteSettings::OpenResult SqliteSettings::checkAlone(const std::filesystem::path& file) {
  // Told that the file cannot change, SQLite reads it alone: no lock, no log, no journal, no index.
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || std::strchr("/._-~", c) != nullptr;
    uri += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  uri += "?immutable=1";
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const Database database(raw);
  std::optional<Failure> failure;
  if (code != SQLITE_OK) failure = sqliteFailure(raw, code, "could not be opened");
  bool hasTable = false;
  MemorySettings cache;
  if (!failure) failure = checkIntegrity(raw);
  if (!failure) failure = checkShape(raw, hasTable);
  if (!failure && hasTable) failure = load(raw, cache);
  if (failure) return {nullptr, failure->kind, std::move(failure->problem)};
  return {nullptr, OpenFailure::kNone, {}};
}

SqliteSettings::SqliteSettings(OpenKey, std::filesystem::path file, std::unique_ptr<BoundedWaitVfs> vfs,
                               Database database, MemorySettings cache)
    : file_(std::move(file)),
      vfs_(std::move(vfs)),
      database_(std::move(database)),
      cache_(std::move(cache)) {}

SqliteSettings::~SqliteSettings() {
  if (!gaveUpAtClose_) flushAtClose();
  // Closing folds the log into the file, which may wait for a reader as long as closing may.
  vfs_->allow(kOpenCloseWait);
}

void SqliteSettings::flushAtClose() {
  vfs_->allow(kOpenCloseWait);
  if (database_) sqlite3_busy_timeout(database_.get(), kOpenCloseBusyTimeoutMs);
  flushNow();
  if (database_) sqlite3_busy_timeout(database_.get(), kFrameBusyTimeoutMs);
  vfs_->allow(kFrameWait);
  gaveUpAtClose_ = wipePending_ || !dirty_.empty();
}

UnsavedSettings SqliteSettings::unsaved() const {
  if (!wipePending_ && dirty_.empty()) return {};
  return {std::vector<std::string>(dirty_.begin(), dirty_.end()), wipePending_, flushError_};
}

int SqliteSettings::prepareStatements() {
  // Kept for the life of the store: flush runs every frame and should not parse SQL each time.
  const auto keep = [this](std::string_view sql, Statement& statement) {
    return prepare(database_.get(), sql, statement, SQLITE_PREPARE_PERSISTENT);
  };
  int code = keep("BEGIN IMMEDIATE", begin_);
  if (code == SQLITE_OK) code = keep("COMMIT", commit_);
  if (code == SQLITE_OK) code = keep("ROLLBACK", rollback_);
  if (code == SQLITE_OK) code = keep("DELETE FROM settings", deleteAll_);
  if (code == SQLITE_OK) {
    code = keep(
        "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        upsert_);
  }
  return code;
}

std::string SqliteSettings::getString(std::string_view key, std::string_view fallback) const {
  return cache_.getString(key, fallback);
}

void SqliteSettings::setString(std::string_view key, std::string_view value) {
  if (cache_.storeString(key, value)) markDirty(key);
}

std::int32_t SqliteSettings::getInt(std::string_view key, std::int32_t fallback) const {
  return cache_.getInt(key, fallback);
}

void SqliteSettings::setInt(std::string_view key, std::int32_t value) {
  if (cache_.storeInt(key, value)) markDirty(key);
}

void SqliteSettings::wipe() {
  cache_.wipe();
  dirty_.clear();
  wipePending_ = true;
  gaveUpAtClose_ = false;
}

SettingsEntries SqliteSettings::entries() const {
  return cache_.entries();
}

void SqliteSettings::markDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  gaveUpAtClose_ = false;
}

void SqliteSettings::flush() {
  vfs_->allow(kFrameWait);
  flushNow();
}

void SqliteSettings::flushNow() {
  if (!wipePending_ && dirty_.empty()) return;
  int code = SQLITE_OK;
  int systemErrno = 0;
  if (reconnectPending_) code = reconnect(systemErrno);
  if (code == SQLITE_OK) code = writePending(systemErrno);
  if (code == SQLITE_OK) {
    dirty_.clear();
    wipePending_ = false;
    flushProblem_.clear();
    flushError_.clear();
    return;
  }
  flushError_ = whyItFailed(database_.get(), code, systemErrno);
  flushProblem_ = "settings could not be saved: " + flushError_;
  if (database_ && sqlite3_get_autocommit(database_.get()) == 0) step(rollback_, systemErrno);
  // A lock that the system would not take or give back leaves the connection sure of a state the file
  // is not in, and every later save fails the same way: the next one starts on a connection of its own.
  reconnectPending_ = reconnectPending_ || lockStateLost(code);
}

int SqliteSettings::writePending(int& systemErrno) {
  if (const int code = step(begin_, systemErrno); code != SQLITE_OK) return code;
  if (wipePending_) {
    if (const int code = step(deleteAll_, systemErrno); code != SQLITE_OK) return code;
  }
  for (const auto& key : dirty_) {
    // Only wipe removes keys from the cache, and it also forgets the dirty ones.
    const StoredValue* value = cache_.find(key);
    if (value == nullptr) continue;
    const int bound = bindEntry(upsert_.get(), key, *value);
    const int written = bound == SQLITE_OK ? step(upsert_, systemErrno) : bound;
    sqlite3_clear_bindings(upsert_.get());
    if (written != SQLITE_OK) return written;
  }
  return step(commit_, systemErrno);
}

int SqliteSettings::reconnect(int& systemErrno) {
  // The statements belong to the old connection and go first; what the old one holds of the log stays
  // in it for the new one to find, so it closes without folding it in.
  for (Statement* statement : {&begin_, &commit_, &rollback_, &deleteAll_, &upsert_}) statement->reset();
  if (database_) sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  database_.reset();
  sqlite3* raw = nullptr;
  // The file was checked when the store opened; should it have gone since, none is made in its place.
  int code = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, vfs_->name());
  database_.reset(raw);
  systemErrno = systemErrnoOf(raw);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kFrameBusyTimeoutMs);
  if (configure(raw)) {
    systemErrno = systemErrnoOf(raw);
    const int failed = sqlite3_extended_errcode(raw);
    return failed != SQLITE_OK ? failed : SQLITE_ERROR;
  }
  code = prepareStatements();
  if (code == SQLITE_OK) reconnectPending_ = false;
  return code;
}

}  // namespace engine
