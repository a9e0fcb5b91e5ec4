#include "app/run_game.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/path_checks.h"
#include "engine/core/quoted.h"
#include "engine/settings/settings_test_support.h"
#include "engine/settings/sqlite_settings.h"
#include "program_fixture.h"
#include "support/faulty_disk_vfs.h"
#include "support/hostile_paths.h"

namespace app {
namespace {

using engine::testing::listFolder;
using engine::testing::Listing;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t lineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Runs in the test's folder with the default store inside it, so that whatever a refused run might
// make, in the working folder or the user's data folder, would show in the folder's listing.
class InFolderProgramTest : public ProgramTest {
 protected:
  InFolderProgramTest() {
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) previousDataHome_ = dataHome;
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  ~InFolderProgramTest() override {
    std::filesystem::current_path(previousFolder_);
    if (previousDataHome_) {
      setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // A refusal: exit 2, one line on the error stream that says `says`, nothing printed, nothing on disk.
  void expectRefused(const std::vector<std::string>& args, const std::string& says, const Listing& before) {
    EXPECT_EQ(run(args), kExitUsage) << says;
    EXPECT_EQ(lineCount(err_.str()), 1u) << err_.str();
    EXPECT_NE(err_.str().find(says), std::string::npos) << "wanted: " << says << "\n got: " << err_.str();
    EXPECT_EQ(out_.str(), "") << says;
    EXPECT_EQ(listFolder(dir_), before) << says;
  }

 private:
  std::filesystem::path previousFolder_;
  std::optional<std::string> previousDataHome_;
};

TEST_F(InFolderProgramTest, BadOptionSetsAreRefusedBeforeAnythingRuns) {
  struct Row {
    std::vector<std::string> args;
    std::string says;
  };
  const Row rows[] = {
      // An option that expects a value never takes the next option as one.
      {{"--settings", "--headless"},
       "wayring: --settings needs a file, but \"--headless\" follows it (see --help)"},
      {{"--screenshot", "--headless", "--frames", "1"},
       "--screenshot needs a file, but \"--headless\" follows it"},
      {{"--script", "--settings", "u.db"}, "--script needs a file, but \"--settings\" follows it"},
      {{"--scene", "--frames", "1"}, "--scene needs a scene name, but \"--frames\" follows it"},
      {{"--frames", "--1"},
       "--frames needs a whole number of frames from 0 to 5184000, but \"--1\" follows it"},
      {{"--headless", "--settings"}, "--settings needs a file"},
      {{"--settings", ""}, "--settings needs a file"},
      // Numbers out of range.
      {{"--frames", "5184001"}, "--frames: not a whole number of frames from 0 to 5184000: \"5184001\""},
      {{"--frames", "99999999999999999999"}, "--frames: not a whole number"},
      {{"--frame-time", "1"}, "--frame-time: not a number of seconds from 0.0001 to 0.33333334: \"1\""},
      {{"--frame-time", "0.00001"},
       "--frame-time: not a number of seconds from 0.0001 to 0.33333334: \"0.00001\""},
      {{"--frame-time", "3e38"}, "--frame-time: not a number of seconds"},
      {{"--frame-time", "-0.5"}, "--frame-time: not a number of seconds"},
      {{"--window", "800"}, "--window: not a size WIDTHxHEIGHT from 320x240 to 7680x4320: \"800\""},
      {{"--window", "319x240"}, "--window: not a size WIDTHxHEIGHT"},
      {{"--window", "1280x720x2"}, "--window: not a size WIDTHxHEIGHT"},
      {{"--window", "x720"}, "--window: not a size WIDTHxHEIGHT"},
      // A stray word, and names that only look like files or scenes.
      {{"--headless", "settings.db"}, "unknown option: \"settings.db\""},
      {{"--scene", "Nowhere", "--frames", "1"}, "--scene: no scene named \"Nowhere\""},
      // What a user gave is quoted, so that an empty word shows and no control byte reaches the terminal.
      {{"--headless", ""}, "wayring: unknown option: \"\" (see --help)"},
      {{"--scene", "\x1b[2J", "--frames", "1"}, "--scene: no scene named \"\\x1b[2J\""},
      {{"--frames", "1\n2"}, "--frames: not a whole number of frames from 0 to 5184000: \"1\\n2\""},
  };
  const Listing before = listFolder(dir_);
  for (const Row& row : rows) expectRefused(row.args, row.says, before);
}

TEST_F(InFolderProgramTest, ScriptsThatCannotBeReadAreRefused) {
  std::filesystem::create_directory(dir_ / "folder");
  const std::string comment = "# a comment line of a script that says nothing at all, over and over\n";
  std::string tooLong;
  while (tooLong.size() <= kMaxScriptBytes) tooLong += comment;
  engine::testing::writeBytes(dir_ / "long.txt", tooLong);
  struct Row {
    std::string script;
    std::string says;
  };
  const Row rows[] = {
      {(dir_ / "folder").string(),
       "cannot read the script " + engine::quoted((dir_ / "folder").string()) + ": it is a folder"},
      {(dir_ / "absent.txt").string(),
       "cannot read the script " + engine::quoted((dir_ / "absent.txt").string()) + ": No such file"},
      // The zero device never ends; the limit ends it.
      {"/dev/zero", "cannot read the script \"/dev/zero\": it is longer than 1048576 bytes"},
      {(dir_ / "long.txt").string(), "long.txt\": it is longer than 1048576 bytes"},
      {(dir_ / std::string(300, 'n')).string(), "File name too long"},
  };
  const Listing before = listFolder(dir_);
  for (const Row& row : rows) {
    expectRefused({"--settings", settings_.string(), "--script", row.script}, row.says, before);
  }

  // Just under the limit is a script like any other.
  engine::testing::writeBytes(dir_ / "long.txt", tooLong.substr(0, kMaxScriptBytes));
  EXPECT_EQ(run({"--settings", settings_.string(), "--script", (dir_ / "long.txt").string()}), kExitOk)
      << err_.str();
}

TEST_F(InFolderProgramTest, ScreenshotsThatCouldNotBeWrittenAreRefusedBeforeTheRun) {
  std::filesystem::create_directory(dir_ / "shots");
  engine::testing::writeBytes(dir_ / "plain", "a file, not a folder");
  engine::testing::makePipe(dir_ / "pipe.png");
  struct Row {
    std::filesystem::path shot;
    std::string says;
  };
  const auto q = [](const std::filesystem::path& path) { return engine::quoted(path.string()); };
  std::vector<Row> rows = {
      {dir_ / "no" / "such" / "shot.png", "the folder " + q(dir_ / "no" / "such") + " of the screenshot " +
                                              q(dir_ / "no" / "such" / "shot.png") + " does not exist"},
      {dir_ / "plain" / "shot.png", "the folder " + q(dir_ / "plain") + " of the screenshot " +
                                        q(dir_ / "plain" / "shot.png") + " is an ordinary file"},
      {dir_ / "shots", "the screenshot " + q(dir_ / "shots") + " is a folder, not an ordinary file"},
      {dir_.string() + "/shots/", "names a folder, not a file"},
      {dir_ / "pipe.png", "the screenshot " + q(dir_ / "pipe.png") + " is a named pipe"},
      {dir_ / std::string(300, 'n'), "cannot be used: its name is too long for this system"},
  };
  if (engine::testing::makeNullDevice(dir_ / "null.png")) rows.push_back({dir_ / "null.png", "is a device"});
  const Listing before = listFolder(dir_);
  for (const Row& row : rows) {
    expectRefused(
        {"--headless", "--frames", "1", "--settings", settings_.string(), "--screenshot", row.shot.string()},
        row.says, before);
  }
}

// A file that passes every check before the run and takes no picture all the same, which only writing
// it shows: the run says so and fails.
TEST_F(InFolderProgramTest, AScreenshotThatCannotBeWrittenAtTheEndFailsTheRun) {
  const auto [exitCode, printed] = runProgram({"--settings", settings_.string(), "--script",
                                               writeScript("load TemplatePractice\nframes 1\n").string(),
                                               "--screenshot", "/proc/self/mem", "--window", "640x480"});
  EXPECT_EQ(exitCode, kExitFailure) << printed;
  std::vector<std::string> lines = linesOf(printed);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "log: Screen capture \"/proc/self/mem\" failed: the file could not be written: Input/output error",
          "scene: TemplatePractice", "wayring: cannot write the screenshot \"/proc/self/mem\""}));
  Listing left = listFolder(dir_);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_TRUE(left.contains("settings.db") && left.contains("scenario.txt"));
}

// One file a run leaves in its folder: its name, a '*' standing for the time a set-aside name carries,
// and what it holds.
struct Left {
  std::string name;
  std::string was;                               // what the file of this name held before; empty: any
  std::optional<std::vector<std::string>> keys;  // a store of ours holding these keys, each "yes"
};
Left asBefore(std::string name) {
  return {name, name, std::nullopt};
}
Left setAside(std::string pattern, std::string was) {
  return {std::move(pattern), std::move(was), std::nullopt};
}
Left storeHolding(std::vector<std::string> keys) {
  return {"settings.db", "", std::move(keys)};
}

// How the run is made: as it is, by a user who owns none of the files, beside another program that holds
// the store (all of it, or its write lock, for the whole run), on a disk that takes no more, under a
// file-size limit, or with unlocks of the log's index that the system refuses.
enum class Hold { Nobody, Unprivileged, Locked, WriteLocked, FullDisk, FileSizeLimit, FailedUnlocks };

struct StorePath {
  std::string name;
  std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
  Hold hold;
  int exitCode;
  std::vector<std::string> lines;  // every line the run prints, in order, each by a part of it
  std::vector<Left> left;          // every file in the folder afterwards, the script aside
  std::filesystem::path where = "settings.db";
  std::string script = "set Probe yes\n";
  long amount = 0;  // FileSizeLimit: the bytes a file may grow to; FailedUnlocks: how many fail
  friend void PrintTo(const StorePath& row, std::ostream* out) { *out << row.name; }
};

class StorePathTest : public InFolderProgramTest, public ::testing::WithParamInterface<StorePath> {
 protected:
  std::filesystem::path file() const { return dir_ / GetParam().where; }
};

// Runs the program in a child process made ready by `setUp`, its lines carried back through a pipe: the
// exit code (-1 when it died) and what it printed.
std::pair<int, std::string> runInChild(const std::vector<std::string>& args,
                                       const std::function<bool()>& setUp) {
  constexpr int kCannotSetUp = 121;
  int fds[2];
  if (::pipe(fds) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (!setUp()) ::_exit(kCannotSetUp);
    std::ostringstream out, err;
    const int exitCode = runGame(args, out, err);
    const std::string printed = out.str() + err.str();
    for (std::size_t sent = 0; sent < printed.size();) {
      const ssize_t now = ::write(fds[1], printed.data() + sent, printed.size() - sent);
      if (now <= 0) ::_exit(kCannotSetUp);
      sent += static_cast<std::size_t>(now);
    }
    ::_exit(exitCode);
  }
  ::close(fds[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {-1, printed};
  return {WEXITSTATUS(status), printed};
}

TEST_P(StorePathTest, LeavesTheFilesAndSaysTheLinesTheTableSays) {
  const StorePath& row = GetParam();
  const auto script = writeScript(row.script);
  if (!row.make(file())) GTEST_SKIP() << "cannot make " << row.name << " here";
  const Listing before = listFolder(dir_);
  const std::vector<std::string> args = {"--settings", file().string(), "--script", script.string()};

  engine::RawDatabase holder;
  std::optional<engine::testing::FaultyDiskVfs> disk;
  int exitCode = 0;
  std::string printed;
  switch (row.hold) {
    case Hold::Unprivileged:
      std::tie(exitCode, printed) = runInChild(args, engine::testing::dropPrivileges);
      break;
    case Hold::FileSizeLimit:
      std::tie(exitCode, printed) = runInChild(args, [&] {
        const rlimit limit{static_cast<rlim_t>(row.amount), static_cast<rlim_t>(row.amount)};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
      });
      break;
    default:
      if (row.hold == Hold::Locked) {
        holder = engine::openRawDatabase(file());
        engine::runSql(holder.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
      } else if (row.hold == Hold::WriteLocked) {
        // Another program's write transaction, left open for the whole run: reading goes on, saving never.
        holder = engine::openRawDatabase(file());
        engine::runSql(holder.get(), "BEGIN IMMEDIATE");
      } else if (row.hold == Hold::FullDisk) {
        disk.emplace(0);
      } else if (row.hold == Hold::FailedUnlocks) {
        disk.emplace(std::numeric_limits<std::int64_t>::max());
        disk->failIndexUnlocks(static_cast<int>(row.amount));
      }
      exitCode = run(args);
      printed = out_.str() + err_.str();
      break;
  }
  holder.reset();
  disk.reset();
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);

  EXPECT_EQ(exitCode, row.exitCode) << printed;
  const std::vector<std::string> lines = linesOf(printed);
  EXPECT_EQ(lines.size(), row.lines.size()) << printed;
  for (std::size_t i = 0; i < std::min(lines.size(), row.lines.size()); ++i) {
    EXPECT_NE(lines[i].find(row.lines[i]), std::string::npos) << "line " << i + 1 << ": " << lines[i];
  }

  Listing after = listFolder(dir_);
  after.erase(script.filename().string());
  for (const Left& left : row.left) {
    std::vector<std::string> found;
    for (const auto& entry : after) {
      if (engine::testing::matchesName(entry.first, left.name)) found.push_back(entry.first);
    }
    ASSERT_EQ(found.size(), 1u) << left.name << " after: " << printed;
    if (!left.was.empty()) {
      EXPECT_EQ(after.at(found[0]), before.at(left.was)) << found[0] << " is not as " << left.was << " was";
    }
    after.erase(found[0]);
  }
  EXPECT_TRUE(after.empty()) << "also left: " << after.begin()->first;
  for (const Left& left : row.left) {
    if (!left.keys) continue;
    auto reopened = engine::openSettingsFile(dir_ / left.name);
    EXPECT_EQ(reopened.problem, "");
    engine::SettingsEntries expected;
    for (const std::string& key : *left.keys) expected.emplace(key, "yes");
    EXPECT_EQ(reopened.store->entries(), expected);
  }
}

bool makeStore(const std::filesystem::path& file) {
  auto opened = engine::SqliteSettings::open(file);
  if (!opened.store) return false;
  opened.store->setString("Kept", "yes");
  return true;
}

// A store of ours holding one key, its bits set to `file` and its folder's to `folder`.
std::function<bool(const std::filesystem::path&)> storeWithModes(std::filesystem::perms file,
                                                                 std::filesystem::perms folder) {
  return [file, folder](const std::filesystem::path& store) {
    if (!makeStore(store)) return false;
    std::filesystem::permissions(store, file);
    std::filesystem::permissions(store.parent_path(), folder);
    return true;
  };
}
constexpr auto kReadOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                           std::filesystem::perms::others_read;
constexpr auto kNotWritable = kReadOnly | std::filesystem::perms::owner_exec |
                              std::filesystem::perms::group_exec | std::filesystem::perms::others_exec;

// A log that another database wrote, of pages of `pageSize` bytes, found beside a sound store of ours.
std::function<bool(const std::filesystem::path&)> storeWithAForeignLog(int pageSize) {
  return [pageSize](const std::filesystem::path& file) {
    if (!makeStore(file)) return false;
    engine::testing::writeBytes(file.string() + "-wal",
                                engine::foreignLog(file.parent_path() / "other.db", pageSize));
    return true;
  };
}

std::function<bool(const std::filesystem::path&)> withBytes(std::string bytes) {
  return [bytes](const std::filesystem::path& file) {
    engine::testing::writeBytes(file, bytes);
    return true;
  };
}

const auto nothingThere = [](const std::filesystem::path&) { return true; };
const std::string kLost = "Stored settings lost: 1 key (\"Probe\") could not be saved: ";
// Frames in a scene that stores nothing of its own.
const std::string kQuietFrames = "load TemplatePractice\nframes 2\n";

INSTANTIATE_TEST_SUITE_P(
    Kinds, StorePathTest,
    ::testing::Values(
        StorePath{"Ordinary", makeStore, Hold::Nobody, kExitOk, {}, {storeHolding({"Kept", "Probe"})}},
        StorePath{"Absent", nothingThere, Hold::Nobody, kExitOk, {}, {storeHolding({"Probe"})}},
        // Given on the command line, a store is made only in a folder that is there.
        StorePath{"InAFolderThatDoesNotExist", nothingThere, Hold::Nobody, kExitUsage, {"does not exist"}, {},
                  "no/settings.db"},
        StorePath{"Damaged", withBytes(std::string(600, '\x5a')), Hold::Nobody, kExitOk,
                  {"was unusable (could not be read: file is not a database); it was moved to"},
                  {setAside("settings.db.corrupt-*", "settings.db"), storeHolding({"Probe"})}},
        // SQLite would take an empty or one-byte file for a new store and write over it.
        StorePath{"Empty", withBytes(""), Hold::Nobody, kExitOk, {"was unusable (it is empty)"},
                  {setAside("settings.db.corrupt-*", "settings.db"), storeHolding({"Probe"})}},
        StorePath{"OneByte", withBytes("x"), Hold::Nobody, kExitOk,
                  {"was unusable (it holds only 1 byte, too few for a database)"},
                  {setAside("settings.db.corrupt-*", "settings.db"), storeHolding({"Probe"})}},
        // SQLite would delete the journal before anything had looked at the store.
        StorePath{"JunkJournalBesideADamagedStore",
                  [](const std::filesystem::path& file) {
                    engine::testing::writeBytes(file, std::string(600, '\x5a'));
                    engine::testing::writeBytes(file.string() + "-journal", std::string(3000, '\x17'));
                    return true;
                  },
                  Hold::Nobody,
                  kExitOk,
                  {"rollback journal"},
                  {setAside("settings.db.corrupt-*", "settings.db"),
                   setAside("settings.db-journal.foreign-*", "settings.db-journal"), storeHolding({"Probe"})}},
        StorePath{"Folder",
                  [](const std::filesystem::path& file) {
                    std::filesystem::create_directory(file);
                    engine::testing::writeBytes(file / "inside", "kept");
                    return true;
                  },
                  Hold::Nobody, kExitUsage, {"is a folder"},
                  {asBefore("settings.db"), asBefore("settings.db/inside")}},
        StorePath{"Pipe",
                  [](const std::filesystem::path& file) {
                    engine::testing::makePipe(file);
                    return true;
                  },
                  Hold::Nobody, kExitUsage, {"is a named pipe"}, {asBefore("settings.db")}},
        StorePath{"NullDevice", engine::testing::makeNullDevice, Hold::Nobody, kExitUsage, {"is a device"},
                  {asBefore("settings.db")}},
        StorePath{"BrokenLink",
                  [](const std::filesystem::path& file) {
                    engine::testing::makeBrokenLink(file);
                    return true;
                  },
                  Hold::Nobody, kExitUsage, {"is a link to nothing"}, {asBefore("settings.db")}},
        StorePath{"LinkLoop",
                  [](const std::filesystem::path& file) {
                    std::filesystem::create_symlink(file.filename(), file);
                    return true;
                  },
                  Hold::Nobody, kExitUsage, {"is a loop of links that leads to nothing, not an ordinary file"},
                  {asBefore("settings.db")}},
        // What SQLite reads its log from must be a file as much as the store: a pipe there is left be.
        StorePath{"PipeAsTheLog",
                  [](const std::filesystem::path& file) {
                    if (!makeStore(file)) return false;
                    engine::testing::makePipe(file.string() + "-wal");
                    return true;
                  },
                  Hold::Nobody, kExitFailure,
                  {"-wal\" is a named pipe, not an ordinary file); settings will not be kept", kLost},
                  {asBefore("settings.db"), asBefore("settings.db-wal")}},
        // A store that cannot be written from the start is left as it is, the game says so at once, and
        // at the end it names what the run could not store, which fails a script's run.
        StorePath{"ReadOnly", storeWithModes(kReadOnly, std::filesystem::perms::all), Hold::Unprivileged,
                  kExitFailure, {"could not be used (it is read-only); settings will not be kept", kLost},
                  {asBefore("settings.db")}},
        StorePath{"FolderNotWritable", storeWithModes(std::filesystem::perms::all, kNotWritable), Hold::Unprivileged,
                  kExitFailure, {"\" cannot be written by this user); settings will not be kept", kLost},
                  {asBefore("settings.db")}},
        StorePath{"Locked", makeStore, Hold::Locked, kExitFailure,
                  {"could not be used (could not be read: database is locked)", kLost}, {asBefore("settings.db")}},
        StorePath{"WriteLocked", makeStore, Hold::WriteLocked, kExitFailure,
                  {"another program holds its write lock", kLost}, {storeHolding({"Kept"})}},
        StorePath{"LockedWithNothingToStore", makeStore, Hold::Locked, kExitOk,
                  {"could not be used", "scene: TemplatePractice"},
                  {asBefore("settings.db")}, "settings.db", kQuietFrames},
        StorePath{"FileSizeLimitAtTheStart", makeStore, Hold::FileSizeLimit, kExitFailure,
                  {"the file would grow past the largest size this program may write", kLost},
                  // SQLite makes its log and index before it finds it cannot grow them; they hold nothing.
                  {asBefore("settings.db"), Left{"settings.db-wal", "", std::nullopt},
                   Left{"settings.db-shm", "", std::nullopt}},
                  "settings.db", "set Probe yes\n", 8192},
        // The limit is no signal that kills the game: a save it stops fails as any other.
        StorePath{"FileSizeLimitLater", makeStore, Hold::FileSizeLimit, kExitFailure,
                  {"Stored settings lost: 2 keys (\"Big\", \"Probe\") could not be saved: the file would grow past"},
                  {storeHolding({"Kept"})}, "settings.db", "set Probe yes\nset Big " + std::string(40000, 'v') + "\n",
                  32768},
        // A disk that takes no more: what was saved stays, what was not is named, and the run fails.
        StorePath{"FullDisk", makeStore, Hold::FullDisk, kExitFailure, {kLost + "the disk is full"},
                  {storeHolding({"Kept"})}},
        // A lock the system would not give back is left behind with its connection; a later frame saves.
        StorePath{"AFailedUnlock", makeStore, Hold::FailedUnlocks, kExitOk, {"scene: TemplatePractice"},
                  {storeHolding({"Kept", "Probe"})},
                  "settings.db", kQuietFrames + "set Probe yes\nframes 4\n", 1},
        StorePath{"EveryUnlockFails", makeStore, Hold::FailedUnlocks, kExitFailure,
                  {"scene: TemplatePractice",
                   "Stored settings not saved yet: settings could not be saved: the locks on its files are not as "
                   "SQLite left them (locking protocol)",
                   "(repeated 3 more times)", kLost + "the locks on its files are not as SQLite left them"},
                  {storeHolding({"Kept"})},
                  "settings.db", kQuietFrames + "set Probe yes\nframes 4\n", 1'000'000},
        // A log without its file would be deleted by SQLite.
        StorePath{"OrphanedLog",
                  [](const std::filesystem::path& file) {
                    engine::testing::writeBytes(file.string() + "-wal", std::string(4000, '\x17'));
                    return true;
                  },
                  Hold::Nobody, kExitOk, {"is missing but files of it were left beside it"},
                  {setAside("settings.db-wal.corrupt-*", "settings.db-wal"), storeHolding({"Probe"})}},
        // One of another database is set aside and the store opens without it, as it was.
        StorePath{"ForeignLog", storeWithAForeignLog(4096), Hold::Nobody, kExitOk,
                  {"belongs to another database (with it the store fails its checks"},
                  {setAside("settings.db-wal.foreign-*", "settings.db-wal"), asBefore("other.db"),
                   storeHolding({"Kept", "Probe"})}},
        StorePath{"ForeignLogOfOtherPages", storeWithAForeignLog(1024), Hold::Nobody, kExitOk,
                  {"belongs to another database (its pages are of 1024 bytes, the store's of 4096)"},
                  {setAside("settings.db-wal.foreign-*", "settings.db-wal"), asBefore("other.db"),
                   storeHolding({"Kept", "Probe"})}},
        // SQLite replays a log up to a flipped bit and the next save writes over the rest.
        StorePath{"FlippedBitInTheLog",
                  [](const std::filesystem::path& file) {
                    engine::makeStoreWithALog(file, {"Kept"}, {"First", "Second", "Third", "Fourth"});
                    engine::flipBitInFrame(file.string() + "-wal", 1);
                    return true;
                  },
                  Hold::Nobody, kExitOk,
                  {"is damaged: 3 frames in it could not be replayed, and what they saved is lost; the log as it "
                   "was is kept as"},
                  {setAside("settings.db-wal.damaged-*", "settings.db-wal"), storeHolding({"Kept", "First", "Probe"})}},
        // Names the system, or the store's companions, have no room for.
        StorePath{"NameWithoutRoomForItsCompanions", nothingThere, Hold::Nobody, kExitUsage,
                  {"leaves no room for the names"}, {}, std::string(250, 'n')},
        StorePath{"NameTooLong", nothingThere, Hold::Nobody, kExitUsage, {"its name is too long for this system"}, {},
                  std::string(300, 'n')}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A real filesystem that fills up, where the test may make one (root, or a user namespace): a tmpfs of
// 128 KiB in a mount namespace of a child process, filled with a file but for `room` KiB. The program
// runs there with the store on it, or with only its screenshot going there.
struct SmallDisk {
  std::string name;
  long roomKiB;
  bool screenshot;                  // the store elsewhere, the screenshot on the small disk
  std::vector<std::string> report;  // in any order, by a part of each: exit code, lines, keys kept, files
  friend void PrintTo(const SmallDisk& row, std::ostream* out) { *out << row.name; }
};

class SmallDiskTest : public InFolderProgramTest, public ::testing::WithParamInterface<SmallDisk> {};

constexpr int kNoSmallDisk = 77;

// In the child: what the run printed and returned, and what the small disk holds afterwards, into
// `report`.
int runOnASmallDisk(const std::filesystem::path& folder, const SmallDisk& row,
                    const std::vector<std::string>& args, const std::filesystem::path& report) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=128k") != 0) {
    return kNoSmallDisk;
  }
  const auto store = folder / "settings.db";
  if (!row.screenshot && !makeStore(store)) return 1;
  const auto filler = folder / "filler";
  {
    std::ofstream fill(filler, std::ios::binary);
    const std::string block(4096, '\0');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
  }
  std::filesystem::resize_file(
      filler, std::filesystem::file_size(filler) - static_cast<std::uintmax_t>(row.roomKiB) * 1024);
  // The program itself, so that the screenshot's window is its own and not one made in a forked test.
  const auto [exitCode, printed] = runProgram(args);
  std::filesystem::remove(filler);
  std::ofstream said(report);
  said << "exit " << exitCode << "\n" << printed;
  if (!row.screenshot) {
    for (const auto& [key, value] : engine::openSettingsFile(store).store->entries())
      said << "kept " << key << "\n";
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    said << "file " << entry.path().filename().string() << "\n";
  }
  return 0;
}

TEST_P(SmallDiskTest, KeepsWhatWasSavedAndSaysWhatWasNot) {
  const SmallDisk& row = GetParam();
  const auto folder = dir_ / "small";
  std::filesystem::create_directory(folder);
  std::string script;
  for (int i = 1; i <= 20; ++i) script += "set Key" + std::to_string(i) + " " + std::string(300, 'v') + "\n";
  script += "set Probe yes\n";
  const std::vector<std::string> args =
      row.screenshot ? std::vector<std::string>{"--settings",
                                                settings_.string(),
                                                "--script",
                                                writeScript("load TemplatePractice\nframes 1\n").string(),
                                                "--screenshot",
                                                (folder / "shot.png").string(),
                                                "--window",
                                                "640x480"}
                     : std::vector<std::string>{"--settings", (folder / "settings.db").string(), "--script",
                                                writeScript(script).string()};
  const auto report = dir_ / "report.txt";

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) ::_exit(runOnASmallDisk(folder, row, args, report));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoSmallDisk) GTEST_SKIP() << "no filesystem of its own can be mounted here";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // What was saved before stays, nothing was moved aside, and the lines printed say what happened.
  std::vector<std::string> lines = linesOf(engine::testing::readBytes(report));
  EXPECT_EQ(lines.size(), row.report.size()) << engine::testing::readBytes(report);
  for (const std::string& part : row.report) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
    EXPECT_NE(found, lines.end()) << part << " in:\n" << engine::testing::readBytes(report);
    if (found != lines.end()) lines.erase(found);
  }
}

std::string lostKeys() {
  std::vector<std::string> keys = {"Probe"};
  for (int i = 1; i <= 20; ++i) keys.push_back("Key" + std::to_string(i));
  std::sort(keys.begin(), keys.end());
  std::string list;
  for (const auto& key : keys) list += (list.empty() ? "\"" : ", \"") + key + "\"";
  return list;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, SmallDiskTest,
    ::testing::Values(
        // No room even for the index beside the log: the store cannot be opened, which is no damage, and
        // what the run was to store is named at its end.
        SmallDisk{
            "Full",
            0,
            false,
            {"exit 1", "could not be used (could not be read: the disk is full); settings will not be kept",
             "log: Stored settings lost: 21 keys (" + lostKeys() + ") could not be saved: the settings file",
             "kept Kept", "file settings.db"}},
        // Room to open, none to save: every key the run wrote is named as lost.
        SmallDisk{
            "FillsUp",
            40,
            false,
            {"exit 1",
             "log: Stored settings lost: 21 keys (" + lostKeys() + ") could not be saved: the disk is full",
             "kept Kept", "file settings.db"}},
        // A picture that does not fit is no picture: the run fails and leaves no empty file.
        SmallDisk{"Screenshot",
                  0,
                  true,
                  {"exit 1", "scene: TemplatePractice",
                   "shot.png\" failed: the file could not be written: No space left on device",
                   "wayring: cannot write the screenshot"}}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace app
