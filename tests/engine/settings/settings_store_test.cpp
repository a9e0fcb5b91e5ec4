/*
 * These tests check that a settings store returns what was put into it and, for the SQLite one,
 * that the file holds it after closing, failed saves and a killed process. A table of steps and
 * reads runs against the memory store and against the SQLite store, both before and after a
 * reopen. The remaining tests use the SQLite store alone: they set values, call flush or
 * flushAtClose, then destroy the store and open a new one on the same path to see what reached the
 * file. Failures come from a second connection holding the write lock, from a file layer that runs
 * out of room or refuses unlocks, or from SIGKILL. That file layer must exist before the store is
 * opened.
 */
#include "engine/settings/settings_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/settings/memory_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "settings_test_support.h"
#include "support/faulty_disk_vfs.h"

namespace engine {
namespace {

using namespace std::string_view_literals;
using ::testing::HasSubstr;

class SqliteSettingsTest : public ::testing::Test {
 protected:
  // Must stay declared before file_, whose initializer calls it; members are initialized in
  // declaration order.
  ScratchFolder folder_;
  std::filesystem::path file_ = folder_.file("settings.db");
};

// Both backends must behave alike; the file backend is also checked after a reopen, with the steps
// flushed as one frame and as one frame each (which wipes keys that are already in the file).
enum class Backend { kMemory, kSqlite, kSqliteReopenedAfterOneFlush, kSqliteReopenedAfterEachStep };

// Used both for printed parameters and as part of test names, so the results may hold only
// letters, digits and underscores.
std::string backendName(Backend backend) {
  switch (backend) {
    case Backend::kMemory:
      return "Memory";
    case Backend::kSqlite:
      return "Sqlite";
    case Backend::kSqliteReopenedAfterOneFlush:
      return "SqliteReopenedAfterOneFlush";
    case Backend::kSqliteReopenedAfterEachStep:
      return "SqliteReopenedAfterEachStep";
  }
  return "Unknown";
}
void PrintTo(Backend backend, std::ostream* out) {
  *out << backendName(backend);
}

struct Set {
  std::string key;
  // The alternative held here decides whether the step calls setString or setInt.
  StoredValue value;
};
struct Wipe {};
using Step = std::variant<Set, Wipe>;

// One lookup and its expected result. The kind of the fallback, not of the stored value, picks the
// getter: a fallback of "loud" reads the key as a string even when an int is stored there.
struct Read {
  std::string key;
  std::optional<StoredValue> fallback;  // nullopt: the getString without a default
  StoredValue expected;
};

struct SemanticsCase {
  std::string name;
  std::vector<Step> steps;
  std::vector<Read> reads;
  // The full listing expected after the last step, ordered by key bytes, so capitals come before
  // small letters.
  SettingsEntries entries;
  friend void PrintTo(const SemanticsCase& row, std::ostream* out) { *out << row.name; }
};

constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
// The sv suffix keeps the length of the whole literal; built from a plain char pointer, the text
// would end after "nul". The last byte, 0xff, never occurs in valid UTF-8, so a store that
// converts or checks text would fail on it.
constexpr std::string_view kOddBytes = "nul\0inside, \xc3\xbc, \xff"sv;

std::vector<SemanticsCase> semanticsCases() {
  const std::string odd(kOddBytes);
  // Some rows aim at a store that skips unchanged writes. In SameTextAsOtherKindIsAChange, "5"
  // followed by 5 must count as a change: the int read gives 5 and the string read falls back to
  // "none". In WriteAfterWipeStays, the second "Ada" equals the value before the wipe, yet must be
  // written again because the wipe removed it.
  return {
      {"AbsentStringReadsFallback", {}, {{"name", "Player", "Player"}}, {}},
      {"AbsentStringWithoutDefaultReadsEmpty", {}, {{"name", std::nullopt, ""}}, {}},
      {"WrittenStringReadsBack",
       {Set{"name", "Ada"}},
       {{"name", "Player", "Ada"}, {"name", std::nullopt, "Ada"}},
       {{"name", "Ada"}}},
      {"EmptyStringIsAValue", {Set{"name", ""}}, {{"name", "Player", ""}}, {{"name", ""}}},
      {"StringBytesSurviveExactly", {Set{"motto", odd}}, {{"motto", "", odd}}, {{"motto", odd}}},
      {"OverwriteKeepsLastValue",
       {Set{"name", "Ada"}, Set{"name", "Bea"}},
       {{"name", "Player", "Bea"}},
       {{"name", "Bea"}}},
      {"AbsentIntReadsFallback", {}, {{"volume", 7, 7}}, {}},
      {"WrittenIntsReadBack",
       {Set{"low", kLowest}, Set{"high", kHighest}, Set{"zero", 0}},
       {{"low", 1, kLowest}, {"high", 1, kHighest}, {"zero", 1, 0}},
       {{"low", kLowest}, {"high", kHighest}, {"zero", 0}}},
      {"IntReadAsStringReadsFallback",
       {Set{"volume", 5}},
       {{"volume", "loud", "loud"}, {"volume", std::nullopt, ""}},
       {{"volume", 5}}},
      {"StringReadAsIntReadsFallback", {Set{"volume", "12"}}, {{"volume", 4, 4}}, {{"volume", "12"}}},
      {"SameTextAsOtherKindIsAChange",
       {Set{"volume", "5"}, Set{"volume", 5}},
       {{"volume", 0, 5}, {"volume", "none", "none"}},
       {{"volume", 5}}},
      {"WipeRemovesEverything",
       {Set{"name", "Ada"}, Set{"volume", 5}, Wipe{}},
       {{"name", "Player", "Player"}, {"volume", 7, 7}},
       {}},
      {"WriteAfterWipeStays",
       {Set{"name", "Ada"}, Set{"volume", 5}, Wipe{}, Set{"name", "Ada"}},
       {{"name", "Player", "Ada"}, {"volume", 7, 7}},
       {{"name", "Ada"}}},
      {"KeysAreCaseSensitive",
       {Set{"Name", "Ada"}, Set{"name", "bea"}, Set{"NAME", 3}},
       {{"Name", "", "Ada"}, {"name", "", "bea"}, {"NAME", 0, 3}, {"nAme", "none", "none"}},
       {{"NAME", 3}, {"Name", "Ada"}, {"name", "bea"}}},
      {"EntriesAreSortedByKey",
       {Set{"video.width", 1280}, Set{"audio.music", 4}, Set{"Video", "x"}, Set{"audio", "on"}},
       {},
       {{"Video", "x"}, {"audio", "on"}, {"audio.music", 4}, {"video.width", 1280}}},
  };
}

class SettingsSemanticsTest : public ::testing::TestWithParam<std::tuple<Backend, SemanticsCase>> {
 protected:
  // For the SQLite backends a second call opens the same path, so it sees what the first store
  // wrote. The memory backend starts empty on each call.
  std::unique_ptr<SettingsStore> open() {
    if (std::get<Backend>(GetParam()) == Backend::kMemory) return std::make_unique<MemorySettings>();
    return openSqlite(folder_.file("settings.db"));
  }

  ScratchFolder folder_;
};

TEST_P(SettingsSemanticsTest, BehavesAsTheTableSays) {
  const auto& [backend, row] = GetParam();
  auto store = open();
  ASSERT_TRUE(store);
  for (const Step& step : row.steps) {
    // A step that is not a Set can only be a Wipe, as Step has just these two alternatives.
    if (const auto* set = std::get_if<Set>(&step)) {
      if (const auto* text = std::get_if<std::string>(&set->value)) {
        store->setString(set->key, *text);
      } else {
        store->setInt(set->key, std::get<std::int32_t>(set->value));
      }
    } else {
      store->wipe();
    }
    if (backend == Backend::kSqliteReopenedAfterEachStep) store->flush();
  }
  if (backend == Backend::kSqliteReopenedAfterOneFlush || backend == Backend::kSqliteReopenedAfterEachStep) {
    store->flush();
    // The old store is destroyed first. Assigning open() directly would open the second store
    // while the first was still alive.
    store.reset();
    store = open();
    ASSERT_TRUE(store);
  }

  for (const Read& read : row.reads) {
    SCOPED_TRACE("key " + read.key);
    if (!read.fallback) {
      // Wrapping the result in StoredValue makes the comparison cover the kind as well as the
      // content, so the string "5" does not equal the int 5.
      EXPECT_EQ(StoredValue(store->getString(read.key)), read.expected);
    } else if (const auto* text = std::get_if<std::string>(&*read.fallback)) {
      EXPECT_EQ(StoredValue(store->getString(read.key, *text)), read.expected);
    } else {
      EXPECT_EQ(StoredValue(store->getInt(read.key, std::get<std::int32_t>(*read.fallback))), read.expected);
    }
  }
  // Catches keys that no read asks about, such as leftovers from a wipe.
  EXPECT_EQ(store->entries(), row.entries);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsSemanticsTest,
                         ::testing::Combine(::testing::Values(Backend::kMemory, Backend::kSqlite,
                                                              Backend::kSqliteReopenedAfterOneFlush,
                                                              Backend::kSqliteReopenedAfterEachStep),
                                            ::testing::ValuesIn(semanticsCases())),
                         [](const auto& testInfo) {
                           // Gives names such as Memory_AbsentIntReadsFallback. Each pair of
                           // backend and row must give a different name, so row names may not
                           // repeat.
                           return backendName(std::get<Backend>(testInfo.param)) + "_" +
                                  std::get<SemanticsCase>(testInfo.param).name;
                         });

TEST_F(SqliteSettingsTest, ClosingWritesWhatWasNotFlushed) {
  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  store->setString("name", "Ada");
  store->setInt("volume", 9);
  // No flush was called, so only the destructor can have written these two values.
  store.reset();

  store = openSqlite(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->entries(), (SettingsEntries{{"name", "Ada"}, {"volume", 9}}));
}

// data_version moves whenever another connection commits a change to the file.
std::int64_t dataVersion(sqlite3* watcher) {
  sqlite3_stmt* statement = nullptr;
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_EQ(sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &statement, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The column has to be read before the statement is finalized. Versions can be compared only
  // when they come from the same connection, so callers keep one watcher for the whole test.
  const std::int64_t version = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return version;
}

TEST_F(SqliteSettingsTest, UnchangedWritesLeaveTheFileAlone) {
  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  store->setString("name", "Ada");
  store->setInt("volume", 5);
  store->flush();

  // Opened after the first flush, so the baseline already includes the initial values and only
  // later commits move it.
  const RawDatabase watcher = openRawDatabase(file_);
  const std::int64_t before = dataVersion(watcher.get());

  store->setString("name", "Ada");
  store->setInt("volume", 5);
  store->flush();
  EXPECT_EQ(dataVersion(watcher.get()), before) << "an unchanged write reached the file";

  // Shows that the watcher does notice a commit; without this, the equality above could hold for a
  // version that never moves.
  store->setInt("volume", 6);
  store->flush();
  EXPECT_NE(dataVersion(watcher.get()), before) << "a changed write did not reach the file";

  // Unchanged writes after a reopen must not lose the stored value either.
  store.reset();
  store = openSqlite(file_);
  ASSERT_TRUE(store);
  // The new store has only the file to tell it that "Ada" is unchanged. Whether it skips or
  // repeats the write, both keys must still be there after the next close.
  store->setString("name", "Ada");
  store.reset();
  store = openSqlite(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->entries(), (SettingsEntries{{"name", "Ada"}, {"volume", 6}}));
}

TEST_F(SqliteSettingsTest, FlushBlockedByAnotherWriterKeepsChangesForTheNextFrame) {
  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  const RawDatabase other = openRawDatabase(file_);
  // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and keeps it until
  // the COMMIT below.
  runSql(other.get(), "BEGIN IMMEDIATE");

  store->setString("name", "Bea");
  store->flush();
  EXPECT_THAT(store->flushProblem(), HasSubstr("locked"));

  runSql(other.get(), "COMMIT");
  // Nothing is set between the two flushes, so "Bea" can reach the file only if the failed flush
  // kept the change. A successful flush also clears the problem text.
  store->flush();
  EXPECT_EQ(store->flushProblem(), "");
  store.reset();
  store = openSqlite(file_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getString("name"), "Bea");
}

// What keeps the last flush from writing, for the whole close.
struct Blocker {
  std::string name;
  // Receives the database path, a handle the test keeps alive, and the file layer; each blocker
  // uses what it needs.
  std::function<void(const std::filesystem::path&, RawDatabase&, testing::FaultyDiskVfs&)> block;
  std::string_view problem;
  friend void PrintTo(const Blocker& row, std::ostream* out) { *out << row.name; }
};

class FlushAtCloseTest : public SqliteSettingsTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(FlushAtCloseTest, TellsWhatItCouldNotSaveAndTheFileKeepsWhatWasSaved) {
  // A store uses the file layer it was opened through; this one has room for everything until filled.
  testing::FaultyDiskVfs disk(std::numeric_limits<std::int64_t>::max());
  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  store->setString("name", "Ada");
  store->flush();
  RawDatabase holder;
  // Blocks only after "Ada" is saved, so the file has a known earlier state to keep.
  GetParam().block(file_, holder, disk);
  store->setString("name", "Bea");
  store->setInt("volume", 3);
  store->setString("level", "two");

  store->flushAtClose();

  const UnsavedSettings lost = store->unsaved();
  // The keys are listed in sorted order, not in the order they were set, and an overwritten key
  // counts as unsaved like a new one.
  EXPECT_EQ(lost.keys, (std::vector<std::string>{"level", "name", "volume"}));
  EXPECT_FALSE(lost.wipe);
  EXPECT_THAT(lost.problem, HasSubstr(std::string(GetParam().problem)));
  // A wipe makes the waiting writes pointless: the unsaved state changes from three keys to a wipe
  // with no keys.
  store->wipe();
  store->flushAtClose();
  EXPECT_TRUE(store->unsaved().wipe);
  EXPECT_TRUE(store->unsaved().keys.empty()) << "the wipe took the waiting keys with it";

  store.reset();  // closing does not wait a second time
  // The obstacle has to go before the reopen. In the full-disk row this handle was never filled,
  // so resetting it does nothing.
  holder.reset();
  disk.empty();
  store = openSqlite(file_);
  ASSERT_TRUE(store);
  // Neither "Bea" nor the wipe reached the file, so the value from before the block is all that
  // remains.
  EXPECT_EQ(store->entries(), (SettingsEntries{{"name", "Ada"}}));
}

INSTANTIATE_TEST_SUITE_P(Blockers, FlushAtCloseTest,
                         ::testing::Values(Blocker{"AnotherWriter",
                                                   [](const std::filesystem::path& file, RawDatabase& holder,
                                                      testing::FaultyDiskVfs&) {
                                                     // Assigning to the test's handle keeps the
                                                     // connection, and with it the lock, alive after the
                                                     // lambda returns.
                                                     holder = openRawDatabase(file);
                                                     runSql(holder.get(), "BEGIN IMMEDIATE");
                                                   },
                                                   "database is locked"},
                                           Blocker{"FullDisk",
                                                   [](const std::filesystem::path&, RawDatabase&,
                                                      testing::FaultyDiskVfs& disk) { disk.setRoom(0); },
                                                   "the disk is full"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// A lock the system would not give back leaves SQLite retrying, and sleeping between tries, for about ten
// seconds at each later save. No frame may wait at all: each save that fails gives up at once, and the
// next starts on a new connection, which the old one's locks do not stand in the way of. Time is told on
// the file layer's own clock, so what the frames would have waited shows without waiting for it.
struct UnlockFailure {
  std::string name;
  int failures;  // unlocks that fail from the first frame on
  // Whether a later frame gets the save through; if not, the key must be named as unsaved at
  // close.
  bool savedInTheEnd;
  friend void PrintTo(const UnlockFailure& row, std::ostream* out) { *out << row.name; }
};

class UnlockFailureTest : public SqliteSettingsTest, public ::testing::WithParamInterface<UnlockFailure> {};

TEST_P(UnlockFailureTest, NoFrameWaitsAndTheSaveIsMadeOnALaterOneOrNamedAsLost) {
  constexpr int kFrames = 8;
  constexpr auto kLongestFrameWait = std::chrono::milliseconds(100);
  testing::FaultyDiskVfs disk(std::numeric_limits<std::int64_t>::max());
  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  store->setString("Kept", "yes");
  store->flush();
  ASSERT_EQ(store->flushProblem(), "");

  // Switched on only after "Kept" is saved, so opening the store and that first save run without
  // failures.
  disk.failIndexUnlocks(GetParam().failures);
  std::vector<std::string> problems;
  for (std::int32_t frame = 0; frame < kFrames; ++frame) {
    // The value differs in each frame, which gives every flush something to write; an unchanged
    // value would not touch the file.
    store->setInt("frame", frame);
    // waited() is a running total, so the difference is what this one flush waited.
    const auto before = disk.waited();
    store->flush();
    EXPECT_LE(disk.waited() - before, kLongestFrameWait) << "frame " << frame;
    if (!store->flushProblem().empty()) problems.push_back(store->flushProblem());
  }
  // Guards against a run in which no failure took place and the other checks proved nothing.
  EXPECT_GT(disk.failedUnlocks(), 0) << "no unlock was made to fail";
  EXPECT_FALSE(problems.empty()) << "the failed unlock went unnoticed";
  // Looks at the last frame only. With one failure, a later flush succeeds and clears the problem;
  // with failures throughout, the problem is still set.
  EXPECT_EQ(store->flushProblem().empty(), GetParam().savedInTheEnd) << store->flushProblem();
  store->flushAtClose();
  EXPECT_EQ(store->unsaved().empty(), GetParam().savedInTheEnd);
  if (!GetParam().savedInTheEnd) {
    // Eight values were set under one key, so it is named once. "Kept" is absent because it was
    // saved before the failures began.
    EXPECT_EQ(store->unsaved().keys, (std::vector<std::string>{"frame"}));
    EXPECT_THAT(store->unsaved().problem, HasSubstr("lock"));
  }

  store.reset();
  // Unlocks work again from here, so the reopen can show what the file really holds.
  disk.failIndexUnlocks(0);
  store = openSqlite(file_);
  ASSERT_TRUE(store);
  // The last frame number is kFrames - 1, here 7.
  const SettingsEntries saved = {{"Kept", "yes"}, {"frame", kFrames - 1}};
  const SettingsEntries keptBefore = {{"Kept", "yes"}};
  EXPECT_EQ(store->entries(), GetParam().savedInTheEnd ? saved : keptBefore);
}

INSTANTIATE_TEST_SUITE_P(Failures, UnlockFailureTest,
                         ::testing::Values(UnlockFailure{"Once", 1, true},
                                           UnlockFailure{"EveryTime", std::numeric_limits<int>::max(),
                                                         false}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// The child writes with this function and the next, and the parent checks with them, so both sides
// agree: frame 12 gives "key.12" and "value of frame 12".
std::string killedWriterKey(std::int32_t frame) {
  return "key." + std::to_string(frame);
}
std::string killedWriterValue(std::int32_t frame) {
  return "value of frame " + std::to_string(frame);
}

// A pipe read may return fewer bytes than asked for, so this collects until the number is
// complete: 3 bytes and then 1 make up the four. End of pipe and read errors both return false,
// and frame may then be partly overwritten.
bool readFrame(int fd, std::int32_t& frame) {
  auto* bytes = reinterpret_cast<char*>(&frame);
  std::size_t got = 0;
  while (got < sizeof frame) {
    const ssize_t count = read(fd, bytes + got, sizeof frame - got);
    if (count <= 0) return false;
    got += static_cast<std::size_t>(count);
  }
  return true;
}

// The child plays the game: one new key and one overwritten key per frame, a flush at the end of each
// frame, and only then a report to the parent. It never finishes on its own; it is killed while writing.
[[noreturn]] void runKilledWriter(const std::filesystem::path& file, int reportFd) {
  constexpr std::int32_t kFrameLimit = 1'000'000;  // a bound in case the parent dies first
  // A failed test assertion in the child would not reach the parent's results, so failures leave
  // through distinct exit codes that the parent prints. _exit also skips destructors and exit
  // handlers, so the forked copy of the test program does not run its own cleanup.
  auto opened = SqliteSettings::open(file);
  if (!opened.store) _exit(2);
  for (std::int32_t frame = 0; frame < kFrameLimit; ++frame) {
    opened.store->setString(killedWriterKey(frame), killedWriterValue(frame));
    opened.store->setInt("frame", frame);
    opened.store->flush();
    // The report below must come after this check, because the parent takes each reported frame as
    // saved.
    if (!opened.store->flushProblem().empty()) _exit(3);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
  _exit(0);
}

TEST_F(SqliteSettingsTest, KilledWriterKeepsEveryFlushedKey) {
  constexpr std::size_t kReportsBeforeKill = 60;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The fork happens before this test opens a store, since an SQLite connection must not be
  // carried into a child process.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // With its own copy of the read end open, the child would block on a full pipe after the
    // parent's death instead of failing to write.
    close(fds[0]);
    runKilledWriter(file_, fds[1]);
  }
  // While the parent held a write end, the pipe would never report its end and the draining loop
  // below would hang.
  close(fds[1]);

  std::vector<std::int32_t> reported;
  std::int32_t frame = 0;
  while (reported.size() < kReportsBeforeKill && readFrame(fds[0], frame)) reported.push_back(frame);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure the child is gone, and its file locks with it, before the parent opens the
  // database.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Reports already in the pipe were flushed before the kill and count too.
  while (readFrame(fds[0], frame)) reported.push_back(frame);
  close(fds[0]);
  // A child that left early was not killed while writing, so the test would prove nothing. Its
  // exit code then tells which step failed.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_GE(reported.size(), kReportsBeforeKill);

  auto store = openSqlite(file_);
  ASSERT_TRUE(store);
  for (std::int32_t flushed : reported) {
    EXPECT_EQ(store->getString(killedWriterKey(flushed), "missing"), killedWriterValue(flushed));
  }
  // The child may be killed after a flush but before its report: with 73 as the last report, the
  // file may already hold 74. A missing key gives -1, which is below any frame number.
  EXPECT_GE(store->getInt("frame", -1), reported.back());
}

}  // namespace
}  // namespace engine
