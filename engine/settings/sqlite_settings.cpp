#include "engine/settings/sqlite_settings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/path_kind.h"
#include "engine/core/quoted.h"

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
// gives up at once and the changes stay pending for the next frame.
constexpr int kOpenCloseBusyTimeoutMs = 2000;
constexpr int kFrameBusyTimeoutMs = 0;

// A file moved aside takes the first free name of this many for the same second.
constexpr int kMoveAsideNames = 100;

constexpr std::string_view kCorruptTag = ".corrupt-";
constexpr std::string_view kTimestampFormat = "%Y%m%d-%H%M%S";
constexpr std::size_t kTimestampLength = 15;  // YYYYMMDD-HHMMSS
constexpr std::string_view kWalSuffix = "-wal";
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {kWalSuffix, "-shm", "-journal"};
// The most any name beside the file adds to its name: a moved-aside companion under the last of the
// names for one second ("settings.db.corrupt-YYYYMMDD-HHMMSS-100-journal", or "-journal.corrupt-...").
constexpr std::string_view kLastAttempt = "-100";
constexpr std::string_view kLongestSuffix = "-journal";
static_assert(kMoveAsideNames == 100, "kLastAttempt spells the last attempt");
constexpr std::size_t kLongestAddedName =
    kCorruptTag.size() + kTimestampLength + kLastAttempt.size() + kLongestSuffix.size();

// Every SQLite database starts with these 16 bytes.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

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
// full disk.
OpenFailure classify(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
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

Failure sqliteFailure(sqlite3* database, int code, std::string_view doing) {
  const char* message = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
  return {classify(code), oneLine(fmt::format("{}: {}", doing, message))};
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

int step(const Statement& statement) {
  const int code = sqlite3_step(statement.get());
  sqlite3_reset(statement.get());
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::filesystem::path withSuffix(std::filesystem::path file, std::string_view suffix) {
  file += suffix;
  return file;
}

bool present(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), kTimestampFormat.data(), &local);
  return text.data();
}

// A name next to the file that neither it nor any of its companions would overwrite.
std::filesystem::path freeCorruptName(const std::filesystem::path& file) {
  const std::string base = std::string(kCorruptTag) + timestamp();
  for (int attempt = 1; attempt <= kMoveAsideNames; ++attempt) {
    const auto candidate = withSuffix(file, attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
    const bool taken = present(candidate) ||
                       std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                                   [&](auto suffix) { return present(withSuffix(candidate, suffix)); });
    if (!taken) return candidate;
  }
  return {};
}

// Renames one file to a free name beside it; returns the new name, or an empty path with `error` set.
std::filesystem::path moveOneAside(const std::filesystem::path& file, std::string& error) {
  // Looked at again just before the rename: only an ordinary file is ever moved.
  if (const PathKind kind = pathKind(file); kind != PathKind::OrdinaryFile) {
    error = fmt::format("it was left as it is, being {} by now", describe(kind));
    return {};
  }
  const auto target = freeCorruptName(file);
  if (target.empty()) {
    error = "no free name to move it to";
    return {};
  }
  std::error_code code;
  std::filesystem::rename(file, target, code);
  if (code) {
    error = fmt::format("it could not be moved aside: {}", code.message());
    return {};
  }
  return target;
}

// Renames the file and its companions; returns the new name, or an empty path with `error` set. The
// companions must go too: SQLite would replay a stale log into the fresh file that takes this name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
  const auto target = moveOneAside(file, error);
  if (target.empty()) return {};
  for (auto suffix : kCompanionSuffixes) {
    const auto companion = withSuffix(file, suffix);
    if (!present(companion)) continue;
    std::error_code code;
    std::filesystem::rename(companion, withSuffix(target, suffix), code);
    if (code) {
      error = fmt::format("it was moved to {} but its {} file could not follow: {}",
                          engine::quoted(target.string()), suffix, code.message());
      return {};
    }
  }
  return target;
}

struct OrphanReport {
  std::string text;     // one line, empty when there were none
  bool failed = false;  // one could not be moved, and SQLite would delete it
};

// SQLite deletes a log or journal it finds beside a missing or empty database, and the changes in it
// with it; a kill between the renames of moveAside leaves just that. Such companions are moved aside,
// each next to itself, before SQLite looks.
OrphanReport moveOrphanedCompanions(const std::filesystem::path& file) {
  const PathKind kind = pathKind(file);
  std::error_code sizeError;
  const bool empty = kind == PathKind::OrdinaryFile && std::filesystem::file_size(file, sizeError) == 0;
  if (kind != PathKind::Absent && !empty) return {};
  OrphanReport report;
  std::vector<std::string> moves;
  for (auto suffix : kCompanionSuffixes) {
    const auto companion = withSuffix(file, suffix);
    if (pathKind(companion) != PathKind::OrdinaryFile) continue;
    std::string error;
    const auto target = moveOneAside(companion, error);
    if (target.empty()) {
      report.failed = true;
      moves.push_back(fmt::format("{} was left where it is ({})", engine::quoted(companion.string()), error));
    } else {
      moves.push_back(fmt::format("{} was moved to {}", engine::quoted(companion.string()),
                                  engine::quoted(target.string())));
    }
  }
  if (moves.empty()) return {};
  report.text =
      fmt::format("The settings file {} is {} but files of it were left beside it: {}",
                  engine::quoted(file.string()), empty ? "empty" : "missing", fmt::join(moves, "; "));
  return report;
}

// A log from another database replays that database's pages into ours, which then fails its checks
// although the file itself is sound; the message should point at the log.
std::string blameOfTheLog(const std::filesystem::path& file) {
  const auto log = withSuffix(file, kWalSuffix);
  std::error_code error;
  if (pathKind(log) != PathKind::OrdinaryFile || std::filesystem::file_size(log, error) == 0 || error)
    return {};
  std::array<char, kDatabaseHeader.size()> header{};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t got = ::read(fd, header.data(), header.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(header.size()) ||
      std::string_view(header.data(), header.size()) != kDatabaseHeader) {
    return {};
  }
  return fmt::format("; the likely cause is its log file {}, which may come from another database",
                     engine::quoted(log.string()));
}

SettingsOpenResult keepInMemory(std::string problem) {
  return {std::make_unique<MemorySettings>(), problem + "; settings will not be kept after the game closes."};
}

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Started without HOME (by a service manager, say): ask the user database instead.
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  // Nowhere better: relative to the working folder.
  return {};
}

}  // namespace

void SqliteSettings::DatabaseCloser::operator()(sqlite3* database) const {
  sqlite3_close_v2(database);
}

void SqliteSettings::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteSettings::OpenResult SqliteSettings::open(const std::filesystem::path& file) {
  // A folder, a pipe or a device there is no damaged store: SQLite would open it (and write to a device).
  const PathKind kind = pathKind(file);
  if (!mayHoldFile(kind)) {
    return {nullptr, OpenFailure::kUnavailable,
            kind == PathKind::NameTooLong ? std::string("its name is too long for this system")
                                          : fmt::format("it is {}, not an ordinary file", describe(kind))};
  }
  // Asked before SQLite looks: reading a file it may not write, it would still make its -shm beside it.
  if (kind == PathKind::OrdinaryFile) {
    if (auto failure = checkAccess(file)) return {nullptr, failure->kind, std::move(failure->problem)};
  }
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database database(raw);  // a failed open still hands back a handle to close
  const auto failed = [](Failure failure) {
    return OpenResult{nullptr, failure.kind, std::move(failure.problem)};
  };
  if (code != SQLITE_OK) return failed(sqliteFailure(raw, code, "could not be opened"));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kOpenCloseBusyTimeoutMs);

  // Nothing may write to the file before it has passed every check, so that a file that is not ours is
  // moved aside exactly as it was. For the same reason closing must not checkpoint until then: that
  // would fold the log into the file and delete the log.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool hasTable = false;
  MemorySettings cache;
  std::optional<Failure> failure = checkWritable(raw);
  if (!failure) failure = checkIntegrity(raw);
  if (!failure) failure = checkShape(raw, hasTable);
  if (!failure && hasTable) failure = load(raw, cache);
  if (!failure) failure = configure(raw);
  if (!failure) failure = probeWriteLock(raw);
  if (failure) return failed(std::move(*failure));
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(raw, kFrameBusyTimeoutMs);

  auto store = std::make_unique<SqliteSettings>(OpenKey{}, std::move(database), std::move(cache));
  if (const int prepared = store->prepareStatements(); prepared != SQLITE_OK) {
    return failed(sqliteFailure(raw, prepared, "could not prepare its statements"));
  }
  return {std::move(store), OpenFailure::kNone, {}};
}

SqliteSettings::SqliteSettings(OpenKey, Database database, MemorySettings cache)
    : database_(std::move(database)), cache_(std::move(cache)) {}

SqliteSettings::~SqliteSettings() {
  if (!gaveUpAtClose_) flushAtClose();
}

void SqliteSettings::flushAtClose() {
  sqlite3_busy_timeout(database_.get(), kOpenCloseBusyTimeoutMs);
  flush();
  sqlite3_busy_timeout(database_.get(), kFrameBusyTimeoutMs);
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
  if (!wipePending_ && dirty_.empty()) return;
  if (writePending()) {
    dirty_.clear();
    wipePending_ = false;
    flushProblem_.clear();
    flushError_.clear();
    return;
  }
  flushError_ = oneLine(sqlite3_errmsg(database_.get()));
  flushProblem_ = "settings could not be saved: " + flushError_;
  if (sqlite3_get_autocommit(database_.get()) == 0) step(rollback_);
}

bool SqliteSettings::writePending() {
  if (step(begin_) != SQLITE_OK) return false;
  if (wipePending_ && step(deleteAll_) != SQLITE_OK) return false;
  for (const auto& key : dirty_) {
    // Only wipe removes keys from the cache, and it also forgets the dirty ones.
    const StoredValue* value = cache_.find(key);
    if (value == nullptr) continue;
    const int bound = bindEntry(upsert_.get(), key, *value);
    const int written = bound == SQLITE_OK ? step(upsert_) : bound;
    sqlite3_clear_bindings(upsert_.get());
    if (written != SQLITE_OK) return false;
  }
  return step(commit_) == SQLITE_OK;
}

SettingsOpenResult openSettingsFile(const std::filesystem::path& file) {
  if (std::string problem = settingsNameProblem(file); !problem.empty()) return keepInMemory(problem);
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) {
    return keepInMemory(fmt::format("The settings folder {} could not be created ({})",
                                    engine::quoted(file.parent_path().string()), code.message()));
  }

  const OrphanReport orphans = moveOrphanedCompanions(file);
  if (orphans.failed) return keepInMemory(orphans.text);
  // What was done before the store opened comes first in whatever is said.
  const auto said = [&orphans](std::string text) {
    return orphans.text.empty() ? text
           : text.empty()       ? orphans.text + "; a new store is made."
                                : orphans.text + "; " + text;
  };

  auto opened = SqliteSettings::open(file);
  if (opened.store) return {std::move(opened.store), said({})};
  if (opened.failure == SqliteSettings::OpenFailure::kUnavailable || !present(file)) {
    return keepInMemory(said(fmt::format("The settings file {} could not be used ({})",
                                         engine::quoted(file.string()), opened.problem)));
  }

  const std::string blame = blameOfTheLog(file);
  std::string moveError;
  const auto moved = moveAside(file, moveError);
  if (moved.empty()) {
    return keepInMemory(said(fmt::format("The settings file {} is unusable ({}{}) and {}",
                                         engine::quoted(file.string()), opened.problem, blame, moveError)));
  }
  const std::string what =
      fmt::format("The settings file {} was unusable ({}{}); it was moved to {}",
                  engine::quoted(file.string()), opened.problem, blame, engine::quoted(moved.string()));
  auto fresh = SqliteSettings::open(file);
  if (!fresh.store) {
    return keepInMemory(
        said(fmt::format("{}, but a new one could not be created ({})", what, fresh.problem)));
  }
  return {std::move(fresh.store), said(what + " and the game starts with default settings.")};
}

std::string settingsNameProblem(const std::filesystem::path& file) {
  // The folder may not be there yet (the default store makes its own): ask the nearest one that is.
  std::error_code noFolder;
  const std::filesystem::path full = std::filesystem::absolute(file, noFolder);
  std::filesystem::path folder = full.parent_path();
  while (pathKind(folder) != PathKind::Folder && folder.has_relative_path()) folder = folder.parent_path();
  const long asked = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t nameLimit = asked > 0 ? static_cast<std::size_t>(asked) : NAME_MAX;
  const std::size_t name = file.filename().string().size();
  if (name + kLongestAddedName > nameLimit) {
    return fmt::format(
        "the settings file {} has a name of {} bytes, which leaves no room for the names of its companion "
        "files: they add up to {} bytes to it and this system takes {} at most",
        engine::quoted(file.string()), name, kLongestAddedName, nameLimit);
  }
  // SQLite opens a database by its full path, within a limit of its own.
  const std::size_t pathLimit = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
  const std::size_t path = full.string().size();
  if (path + kLongestAddedName > pathLimit) {
    return fmt::format(
        "the settings file {} has a full path of {} bytes, which leaves no room for the paths of its "
        "companion "
        "files: they add up to {} bytes to it and the store takes {} at most",
        engine::quoted(file.string()), path, kLongestAddedName, pathLimit);
  }
  return {};
}

std::filesystem::path defaultSettingsPath() {
  std::filesystem::path dataHome;
  // The base-directory rules for XDG_DATA_HOME say an empty or relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    dataHome = xdg;
  } else {
    dataHome = homeFolder() / ".local" / "share";
  }
  return dataHome / "wayring" / "settings.db";
}

}  // namespace engine
