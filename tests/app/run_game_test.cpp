#include "app/run_game.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/path_checks.h"
#include "engine/settings/settings_test_support.h"
#include "engine/settings/sqlite_settings.h"
#include "program_fixture.h"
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
       "wayring: --settings needs a file, but --headless follows it (see --help)"},
      {{"--screenshot", "--headless", "--frames", "1"},
       "--screenshot needs a file, but --headless follows it"},
      {{"--script", "--settings", "u.db"}, "--script needs a file, but --settings follows it"},
      {{"--scene", "--frames", "1"}, "--scene needs a scene name, but --frames follows it"},
      {{"--frames", "--1"}, "--frames needs a whole number of frames from 0 to 5184000, but --1 follows it"},
      {{"--headless", "--settings"}, "--settings needs a file"},
      {{"--settings", ""}, "--settings needs a file"},
      // Numbers out of range.
      {{"--frames", "5184001"}, "--frames: not a whole number of frames from 0 to 5184000: 5184001"},
      {{"--frames", "99999999999999999999"}, "--frames: not a whole number"},
      {{"--frame-time", "1"}, "--frame-time: not a number of seconds from 0.0001 to 0.33333334: 1"},
      {{"--frame-time", "0.00001"},
       "--frame-time: not a number of seconds from 0.0001 to 0.33333334: 0.00001"},
      {{"--frame-time", "3e38"}, "--frame-time: not a number of seconds"},
      {{"--frame-time", "-0.5"}, "--frame-time: not a number of seconds"},
      {{"--window", "800"}, "--window: not a size WIDTHxHEIGHT from 320x240 to 7680x4320: 800"},
      {{"--window", "319x240"}, "--window: not a size WIDTHxHEIGHT"},
      {{"--window", "1280x720x2"}, "--window: not a size WIDTHxHEIGHT"},
      {{"--window", "x720"}, "--window: not a size WIDTHxHEIGHT"},
      // A stray word, and names that only look like files or scenes.
      {{"--headless", "settings.db"}, "unknown option: settings.db"},
      {{"--scene", "Nowhere", "--frames", "1"}, "--scene: no scene named Nowhere"},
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
       "cannot read the script " + (dir_ / "folder").string() + ": it is a folder"},
      {(dir_ / "absent.txt").string(),
       "cannot read the script " + (dir_ / "absent.txt").string() + ": No such file"},
      // The zero device never ends; the limit ends it.
      {"/dev/zero", "cannot read the script /dev/zero: it is longer than 1048576 bytes"},
      {(dir_ / "long.txt").string(), "long.txt: it is longer than 1048576 bytes"},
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
  std::vector<Row> rows = {
      {dir_ / "no" / "such" / "shot.png",
       "the folder " + (dir_ / "no" / "such").string() + " of the screenshot " +
           (dir_ / "no" / "such" / "shot.png").string() + " does not exist"},
      {dir_ / "plain" / "shot.png", "the folder " + (dir_ / "plain").string() + " of the screenshot " +
                                        (dir_ / "plain" / "shot.png").string() + " is an ordinary file"},
      {dir_ / "shots", "the screenshot " + (dir_ / "shots").string() + " is a folder, not an ordinary file"},
      {dir_.string() + "/shots/", "names a folder, not a file"},
      {dir_ / "pipe.png", "the screenshot " + (dir_ / "pipe.png").string() + " is a named pipe"},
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
};

struct StorePath {
  std::string name;
  std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
  int exitCode;
  Disk disk;
  enum Hold { Nobody, ReadOnly, Locked } hold = Nobody;
  std::filesystem::path where = "settings.db";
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
    }
    exitCode = run(args);
  }
  holder.reset();

  EXPECT_EQ(exitCode, row.exitCode) << err_.str();
  if (row.exitCode == kExitUsage) {
    EXPECT_EQ(lineCount(err_.str()), 1u) << err_.str();
    EXPECT_NE(err_.str().find(file().string()), std::string::npos) << err_.str();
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

INSTANTIATE_TEST_SUITE_P(
    Kinds, StorePathTest,
    ::testing::Values(StorePath{"Ordinary", makeStore, kExitOk, Disk::Written},
                      StorePath{"Absent", [](const auto&) { return true; }, kExitOk, Disk::Written},
                      // Given on the command line, a store is made only in a folder that is there.
                      StorePath{"InAFolderThatDoesNotExist", [](const auto&) { return true; }, kExitUsage,
                                Disk::Untouched, StorePath::Nobody, "no/settings.db"},
                      StorePath{"Damaged",
                                [](const std::filesystem::path& file) {
                                  engine::testing::writeBytes(file, std::string(600, '\x5a'));
                                  return true;
                                },
                                kExitOk, Disk::MovedAside},
                      StorePath{"Folder",
                                [](const std::filesystem::path& file) {
                                  std::filesystem::create_directory(file);
                                  engine::testing::writeBytes(file / "inside", "kept");
                                  return true;
                                },
                                kExitUsage, Disk::Untouched},
                      StorePath{"Pipe",
                                [](const std::filesystem::path& file) {
                                  engine::testing::makePipe(file);
                                  return true;
                                },
                                kExitUsage, Disk::Untouched},
                      StorePath{"NullDevice", engine::testing::makeNullDevice, kExitUsage, Disk::Untouched},
                      StorePath{"BrokenLink",
                                [](const std::filesystem::path& file) {
                                  engine::testing::makeBrokenLink(file);
                                  return true;
                                },
                                kExitUsage, Disk::Untouched},
                      // A file this user may not write, or one another program holds, is no damaged file: the
                      // game runs on a store in memory and leaves the file be.
                      StorePath{"ReadOnly", makeStore, kExitOk, Disk::Untouched, StorePath::ReadOnly},
                      StorePath{"Locked", makeStore, kExitOk, Disk::Untouched, StorePath::Locked}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace app
