#include "app/run_game.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/path_checks.h"
#include "engine/core/quoted.h"
#include "engine/settings/settings_test_support.h"
#include "engine/settings/sqlite_settings.h"
#include "program_fixture.h"
#include "support/full_disk_vfs.h"
#include "support/hostile_paths.h"

namespace app {
namespace {

using engine::testing::listFolder;
using engine::testing::Listing;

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

// What a run leaves at its store's path.
enum class Disk {
  Untouched,   // every file as it was, nothing made or moved
  Written,     // the store at the path holds the script's key beside what it held
  MovedAside,  // the old file kept byte for byte under another name, a fresh store in its place
  Unsaved,     // the store at the path holds what it held, and not the script's key
};

// Where the line that tells what happened to the store is printed.
enum class Said {
  Nothing,    // nothing at all is printed
  FirstLine,  // the run's first line, before anything runs
  LastLine,   // the run's last line
  Refusal,    // the one line of a refused run
  Unseen,     // the run is in a child process whose lines are not kept
};

struct StorePath {
  std::string name;
  std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
  int exitCode;
  Disk disk;
  enum Hold { Nobody, ReadOnly, Locked, WriteLocked, FullDisk } hold = Nobody;
  std::filesystem::path where = "settings.db";
  Said said = Said::Nothing;
  std::string says;  // what that line says
  friend void PrintTo(const StorePath& row, std::ostream* out) { *out << row.name; }
};

class StorePathTest : public InFolderProgramTest, public ::testing::WithParamInterface<StorePath> {
 protected:
  std::filesystem::path file() const { return dir_ / GetParam().where; }
};

TEST_P(StorePathTest, LeavesTheDiskAsTheTableSays) {
  const StorePath& row = GetParam();
  if (!row.make(file())) GTEST_SKIP() << "cannot make " << row.name << " here";
  const auto script = writeScript("set Probe yes\n");
  const Listing before = listFolder(dir_);
  const std::vector<std::string> args = {"--settings", file().string(), "--script", script.string()};

  engine::RawDatabase holder;
  std::unique_ptr<engine::testing::FullDiskVfs> fullDisk;
  int exitCode = 0;
  if (row.hold == StorePath::ReadOnly) {
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    // Open to everyone, so that only the file's own bits keep it from being moved aside.
    std::filesystem::permissions(dir_, std::filesystem::perms::all);
    exitCode = engine::testing::runUnprivileged([&] {
      std::ostringstream out, err;
      return runGame(args, out, err);
    });
  } else {
    if (row.hold == StorePath::Locked) {
      holder = engine::openRawDatabase(file());
      engine::runSql(holder.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
    } else if (row.hold == StorePath::WriteLocked) {
      // Another program's write transaction, left open for the whole run: reading goes on, saving never.
      holder = engine::openRawDatabase(file());
      engine::runSql(holder.get(), "BEGIN IMMEDIATE");
    } else if (row.hold == StorePath::FullDisk) {
      fullDisk = std::make_unique<engine::testing::FullDiskVfs>();
    }
    exitCode = run(args);
  }
  holder.reset();
  fullDisk.reset();

  EXPECT_EQ(exitCode, row.exitCode) << err_.str();
  if (row.exitCode == kExitUsage) {
    EXPECT_EQ(lineCount(err_.str()), 1u) << err_.str();
    EXPECT_NE(err_.str().find(engine::quoted(file().string())), std::string::npos) << err_.str();
  }
  const std::string out = out_.str();
  switch (row.said) {
    case Said::Nothing:
      EXPECT_EQ(out + err_.str(), "");
      break;
    case Said::FirstLine:
      EXPECT_TRUE(out.starts_with("log: The settings file ")) << out;
      EXPECT_NE(out.substr(0, out.find('\n')).find(row.says), std::string::npos) << out;
      break;
    case Said::LastLine: {
      const std::size_t start = out.rfind('\n', out.size() - 2);
      EXPECT_EQ(out.substr(start == std::string::npos ? 0 : start + 1), "log: " + row.says + "\n") << out;
      break;
    }
    case Said::Refusal:
      EXPECT_NE(err_.str().find(row.says), std::string::npos) << err_.str();
      break;
    case Said::Unseen:
      break;
  }
  if (row.said == Said::FirstLine || row.said == Said::LastLine) {
    EXPECT_EQ(lineCount(out), 1u) << out;
  }
  const Listing after = listFolder(dir_);
  switch (row.disk) {
    case Disk::Untouched:
      EXPECT_EQ(after, before);
      break;
    case Disk::Written: {
      auto reopened = engine::openSettingsFile(file());
      EXPECT_EQ(reopened.problem, "");
      EXPECT_EQ(reopened.store->getString("Probe"), "yes");
      if (before.contains(file().filename().string())) {
        EXPECT_EQ(reopened.store->getString("Kept"), "yes");
      }
      break;
    }
    case Disk::Unsaved: {
      auto reopened = engine::openSettingsFile(file());
      EXPECT_EQ(reopened.problem, "");
      EXPECT_EQ(reopened.store->entries(), (engine::SettingsEntries{{"Kept", "yes"}}));
      break;
    }
    case Disk::MovedAside: {
      const std::string original = before.at(file().filename().string());
      const auto moved = std::count_if(after.begin(), after.end(), [&](const auto& entry) {
        return entry.first.starts_with("settings.db.corrupt-") && entry.second == original;
      });
      EXPECT_EQ(moved, 1) << "the damaged file was not kept as it was";
      EXPECT_EQ(engine::openSettingsFile(file()).store->getString("Probe"), "yes");
      break;
    }
  }
}

bool makeStore(const std::filesystem::path& file) {
  auto opened = engine::SqliteSettings::open(file);
  if (!opened.store) return false;
  opened.store->setString("Kept", "yes");
  return true;
}

// A log that another database wrote, found beside a sound store of ours.
bool makeStoreWithAForeignLog(const std::filesystem::path& file) {
  if (!makeStore(file)) return false;
  const auto other = file.parent_path() / "other.db";
  const engine::RawDatabase database = engine::openRawDatabase(other);
  engine::runSql(database.get(),
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores (player, points);"
                 "INSERT INTO scores VALUES ('ada', randomblob(3000));");
  std::filesystem::copy_file(other.string() + "-wal", file.string() + "-wal");
  return true;
}

const auto nothingThere = [](const std::filesystem::path&) { return true; };

INSTANTIATE_TEST_SUITE_P(
    Kinds, StorePathTest,
    ::testing::Values(
        StorePath{"Ordinary", makeStore, kExitOk, Disk::Written, StorePath::Nobody, "settings.db",
                  Said::Nothing, ""},
        StorePath{"Absent", nothingThere, kExitOk, Disk::Written, StorePath::Nobody, "settings.db",
                  Said::Nothing, ""},
        // Given on the command line, a store is made only in a folder that is there.
        StorePath{"InAFolderThatDoesNotExist", nothingThere, kExitUsage, Disk::Untouched, StorePath::Nobody,
                  "no/settings.db", Said::Refusal, "does not exist"},
        StorePath{"Damaged",
                  [](const std::filesystem::path& file) {
                    engine::testing::writeBytes(file, std::string(600, '\x5a'));
                    return true;
                  },
                  kExitOk, Disk::MovedAside, StorePath::Nobody, "settings.db", Said::FirstLine,
                  "was unusable"},
        StorePath{"Folder",
                  [](const std::filesystem::path& file) {
                    std::filesystem::create_directory(file);
                    engine::testing::writeBytes(file / "inside", "kept");
                    return true;
                  },
                  kExitUsage, Disk::Untouched, StorePath::Nobody, "settings.db", Said::Refusal,
                  "is a folder"},
        StorePath{"Pipe",
                  [](const std::filesystem::path& file) {
                    engine::testing::makePipe(file);
                    return true;
                  },
                  kExitUsage, Disk::Untouched, StorePath::Nobody, "settings.db", Said::Refusal,
                  "is a named pipe"},
        StorePath{"NullDevice", engine::testing::makeNullDevice, kExitUsage, Disk::Untouched,
                  StorePath::Nobody, "settings.db", Said::Refusal, "is a device"},
        StorePath{"BrokenLink",
                  [](const std::filesystem::path& file) {
                    engine::testing::makeBrokenLink(file);
                    return true;
                  },
                  kExitUsage, Disk::Untouched, StorePath::Nobody, "settings.db", Said::Refusal,
                  "is a link to nothing"},
        // A file this user may not write, or one another program holds, is no damaged file: the game runs
        // on a store in memory from the start, says so before anything runs and leaves the file be.
        StorePath{"ReadOnly", makeStore, kExitOk, Disk::Untouched, StorePath::ReadOnly, "settings.db",
                  Said::Unseen, ""},
        StorePath{"Locked", makeStore, kExitOk, Disk::Untouched, StorePath::Locked, "settings.db",
                  Said::FirstLine, "could not be used"},
        StorePath{"WriteLocked", makeStore, kExitOk, Disk::Unsaved, StorePath::WriteLocked, "settings.db",
                  Said::FirstLine, "another program holds its write lock"},
        // A disk that takes no more: what was saved stays, what was not is named, and the run fails.
        StorePath{"FullDisk", makeStore, kExitFailure, Disk::Unsaved, StorePath::FullDisk, "settings.db",
                  Said::LastLine,
                  "Stored settings lost: 1 key (\"Probe\") could not be saved: database or disk is full"},
        // A log without its file would be deleted by SQLite, one of another database blamed on the store.
        StorePath{"OrphanedLog",
                  [](const std::filesystem::path& file) {
                    engine::testing::writeBytes(file.string() + "-wal", std::string(4000, '\x17'));
                    return true;
                  },
                  kExitOk, Disk::Written, StorePath::Nobody, "settings.db", Said::FirstLine,
                  "is missing but files of it were left beside it"},
        StorePath{"ForeignLog", makeStoreWithAForeignLog, kExitOk, Disk::MovedAside, StorePath::Nobody,
                  "settings.db", Said::FirstLine, "the likely cause is its log file"},
        // Names the system, or the store's companions, have no room for.
        StorePath{"NameWithoutRoomForItsCompanions", nothingThere, kExitUsage, Disk::Untouched,
                  StorePath::Nobody, std::string(250, 'n'), Said::Refusal, "leaves no room for the names"},
        StorePath{"NameTooLong", nothingThere, kExitUsage, Disk::Untouched, StorePath::Nobody,
                  std::string(300, 'n'), Said::Refusal, "its name is too long for this system"}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A real filesystem that fills up, where the test may make one (root, or a user namespace): a tmpfs of
// 128 KiB in a mount namespace of a child process, filled with a file but for `room` KiB.
struct SmallDisk {
  std::string name;
  long roomKiB;
  int exitCode;
  std::string says;  // the one line printed
  friend void PrintTo(const SmallDisk& row, std::ostream* out) { *out << row.name; }
};

class SmallDiskTest : public InFolderProgramTest, public ::testing::WithParamInterface<SmallDisk> {};

constexpr int kNoSmallDisk = 77;

// In the child: what the run printed and returned, and what the disk holds afterwards, into `report`.
int runOnASmallDisk(const std::filesystem::path& folder, long roomKiB, const std::vector<std::string>& args,
                    const std::filesystem::path& report) {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=128k") != 0) {
    return kNoSmallDisk;
  }
  const auto store = folder / "settings.db";
  if (!makeStore(store)) return 1;
  const auto filler = folder / "filler";
  {
    std::ofstream fill(filler, std::ios::binary);
    const std::string block(4096, '\0');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
    }
  }
  std::filesystem::resize_file(
      filler, std::filesystem::file_size(filler) - static_cast<std::uintmax_t>(roomKiB) * 1024);
  std::ostringstream out, err;
  const int exitCode = runGame(args, out, err);
  std::filesystem::remove(filler);
  std::ofstream said(report);
  said << "exit " << exitCode << "\n" << out.str() << err.str();
  for (const auto& [key, value] : engine::openSettingsFile(store).store->entries()) {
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
  const std::vector<std::string> args = {"--settings", (folder / "settings.db").string(), "--script",
                                         writeScript(script).string()};
  const auto report = dir_ / "report.txt";

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) ::_exit(runOnASmallDisk(folder, row.roomKiB, args, report));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoSmallDisk) GTEST_SKIP() << "no filesystem of its own can be mounted here";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // What was saved before stays, nothing was moved aside, and the one line printed says what happened.
  std::vector<std::string> lines;
  std::istringstream reported(engine::testing::readBytes(report));
  for (std::string line; std::getline(reported, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << engine::testing::readBytes(report);
  EXPECT_EQ(lines[0], "exit " + std::to_string(row.exitCode));
  EXPECT_TRUE(lines[1].starts_with("log: ")) << lines[1];
  EXPECT_NE(lines[1].find(row.says), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "kept Kept");
  EXPECT_EQ(lines[3], "file settings.db");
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
        // No room even for the index beside the log: the store cannot be opened, which is no damage.
        SmallDisk{"Full", 0, kExitOk,
                  "could not be used (could not be read: disk I/O error); settings will not be kept"},
        // Room to open, none to save: every key the run wrote is named as lost.
        SmallDisk{"FillsUp", 40, kExitFailure,
                  "Stored settings lost: 21 keys (" + lostKeys() +
                      ") could not be saved: database or disk is full"}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace app
