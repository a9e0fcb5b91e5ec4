#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/memory_settings.h"
#include "engine/settings/sqlite_settings.h"
#include "settings_test_support.h"
#include "support/hostile_paths.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing::listFolder;
using ::testing::Not;
using testing::readBytes;
using ::testing::UnorderedElementsAre;
using testing::writeBytes;

void makeDatabase(const std::filesystem::path& file, const char* sql) {
  runSql(openRawDatabase(file).get(), sql);
}

std::string garbage(char seed) {
  std::string bytes(600, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 131 % 251);
  return bytes;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// settings.db.corrupt-YYYYMMDD-HHMMSS, then -N when that name was taken already.
bool isMovedAsideName(std::string_view name) {
  constexpr std::string_view kPrefix = "settings.db.corrupt-";
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  if (name.size() < 15 || !allDigits(name.substr(0, 8)) || name[8] != '-' || !allDigits(name.substr(9, 6))) {
    return false;
  }
  name.remove_prefix(15);
  return name.empty() || (name.front() == '-' && allDigits(name.substr(1)));
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // The moved-aside copies of file_, without their companions.
  std::vector<std::filesystem::path> movedAside() const {
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (isMovedAsideName(entry.path().filename().string())) moved.push_back(entry.path());
    }
    return moved;
  }

  // A store that came back must work, and keep what it is given.
  void expectWorkingFileStore(SettingsOpenResult& opened) {
    ASSERT_NE(dynamic_cast<SqliteSettings*>(opened.store.get()), nullptr);
    EXPECT_TRUE(opened.store->entries().empty());
    opened.store->setString("name", "Ada");
    opened.store.reset();
    auto reopened = openSettingsFile(file_);
    EXPECT_EQ(reopened.problem, "");
    EXPECT_EQ(reopened.store->getString("name"), "Ada");
  }

  ScratchFolder folder_;
  std::filesystem::path file_ = folder_.file("settings.db");
};

TEST_F(SettingsFileTest, MissingFileAndFoldersAreCreated) {
  file_ = folder_.file("deep/er/settings.db");
  auto opened = openSettingsFile(file_);
  EXPECT_EQ(opened.problem, "");
  EXPECT_TRUE(std::filesystem::exists(file_));
  expectWorkingFileStore(opened);
}

struct UnusableFile {
  std::string name;
  std::function<void(const std::filesystem::path&)> make;
  friend void PrintTo(const UnusableFile& row, std::ostream* out) { *out << row.name; }
};

void damagePage(const std::filesystem::path& file) {
  {
    auto store = openSqlite(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 400; ++i) store->setString("key." + std::to_string(i), std::string(100, 'v'));
  }
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(3 * 4096);
  out << std::string(4096, '\x5a');
}

class UnusableFileTest : public SettingsFileTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableFileTest, IsMovedAsideAndReplacedByAnEmptyStore) {
  GetParam().make(file_);
  const std::string original = readBytes(file_);
  ASSERT_FALSE(original.empty());

  auto opened = openSettingsFile(file_);

  const auto moved = movedAside();
  ASSERT_EQ(moved.size(), 1u) << opened.problem;
  EXPECT_TRUE(readBytes(moved[0]) == original) << "the moved file differs from the original";
  EXPECT_THAT(opened.problem, HasSubstr(file_.string()));
  EXPECT_THAT(opened.problem, HasSubstr(moved[0].string()));
  EXPECT_THAT(opened.problem, Not(HasSubstr("\n")));
  EXPECT_THAT(opened.problem, Not(HasSubstr("likely cause"))) << "there is no log to blame";
  expectWorkingFileStore(opened);
}

std::function<void(const std::filesystem::path&)> databaseWith(std::string sql) {
  return [sql](const std::filesystem::path& file) { makeDatabase(file, sql.c_str()); };
}

// Right names, but without the checks our own table has, so that bad rows can get in.
constexpr std::string_view kLooseTable = "CREATE TABLE settings (key TEXT PRIMARY KEY, kind TEXT, value);";

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableFileTest,
    ::testing::Values(
        UnusableFile{"Garbage", [](const std::filesystem::path& file) { writeBytes(file, garbage(7)); }},
        UnusableFile{"ForeignDatabase", databaseWith("CREATE TABLE scores (player TEXT, points INTEGER);"
                                                     "INSERT INTO scores VALUES ('ada', 3);")},
        UnusableFile{"WrongColumns", databaseWith("CREATE TABLE settings (name TEXT PRIMARY KEY, data);")},
        UnusableFile{"UnknownKind", databaseWith(std::string(kLooseTable) +
                                                 "INSERT INTO settings VALUES ('volume', 'float', 0.5);")},
        UnusableFile{"IntegerOutOfRange",
                     databaseWith(std::string(kLooseTable) +
                                  "INSERT INTO settings VALUES ('volume', 'integer', 4294967296);")},
        UnusableFile{"DamagedPage", damagePage}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SettingsFileTest, CompanionFilesMoveWithTheFile) {
  writeBytes(file_, garbage(1));
  writeBytes(file_.string() + "-wal", garbage(2));
  writeBytes(file_.string() + "-shm", garbage(3));

  auto opened = openSettingsFile(file_);

  const auto moved = movedAside();
  ASSERT_EQ(moved.size(), 1u) << opened.problem;
  EXPECT_TRUE(readBytes(moved[0].string() + "-wal") == garbage(2)) << "the log did not move intact";
  // The -shm index is derived from the log and SQLite rewrites it just by looking, so only its move counts.
  EXPECT_TRUE(std::filesystem::exists(moved[0].string() + "-shm"));
  expectWorkingFileStore(opened);
}

// A log of a database that another program still has open, as a stray copy would be found.
std::string foreignLog(const ScratchFolder& folder) {
  const auto other = folder.file("other.db");
  const RawDatabase database = openRawDatabase(other);
  runSql(database.get(),
         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores (player TEXT, points);");
  for (int i = 0; i < 50; ++i) runSql(database.get(), "INSERT INTO scores VALUES ('ada', randomblob(300));");
  return readBytes(other.string() + "-wal");
}

TEST_F(SettingsFileTest, ALogFromAnotherDatabaseIsNamedAsTheLikelyCause) {
  openSqlite(file_)->setString("name", "Ada");
  const std::string original = readBytes(file_);
  const std::string log = foreignLog(folder_);
  ASSERT_FALSE(log.empty());
  writeBytes(file_.string() + "-wal", log);

  auto opened = openSettingsFile(file_);

  const auto moved = movedAside();
  ASSERT_EQ(moved.size(), 1u) << opened.problem;
  EXPECT_TRUE(readBytes(moved[0]) == original) << "the store was not kept as it was";
  EXPECT_TRUE(readBytes(moved[0].string() + "-wal") == log) << "the log was not kept beside it";
  EXPECT_THAT(opened.problem, HasSubstr("the likely cause is its log file \"" + file_.string() +
                                        "-wal\", which may come from another database"));
  EXPECT_THAT(opened.problem, Not(HasSubstr("\n")));
  expectWorkingFileStore(opened);
}

// SQLite deletes a log or journal beside a missing or empty database: they are moved aside first, each
// next to itself, byte for byte.
struct OrphanCase {
  std::string name;
  std::optional<std::string> database;  // nullopt: no file at all
  std::vector<std::string> companions;  // suffixes, each written with bytes of its own
  std::string_view says;
  friend void PrintTo(const OrphanCase& row, std::ostream* out) { *out << row.name; }
};

class OrphanCompanionTest : public SettingsFileTest, public ::testing::WithParamInterface<OrphanCase> {};

TEST_P(OrphanCompanionTest, AreMovedAsideBeforeTheStoreOpens) {
  const OrphanCase& row = GetParam();
  if (row.database) writeBytes(file_, *row.database);
  for (std::size_t i = 0; i < row.companions.size(); ++i) {
    writeBytes(file_.string() + row.companions[i], garbage(static_cast<char>(i + 1)));
  }

  auto opened = openSettingsFile(file_);

  EXPECT_THAT(opened.problem, HasSubstr(std::string(row.says)));
  EXPECT_THAT(opened.problem, Not(HasSubstr("\n")));
  for (std::size_t i = 0; i < row.companions.size(); ++i) {
    const std::string companion = file_.filename().string() + row.companions[i];
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      if (entry.path().filename().string().starts_with(companion + ".corrupt-")) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u) << companion << " in: " << opened.problem;
    EXPECT_TRUE(readBytes(kept[0]) == garbage(static_cast<char>(i + 1))) << companion << " changed";
    EXPECT_THAT(opened.problem, HasSubstr("\"" + kept[0].string() + "\""));
  }
  expectWorkingFileStore(opened);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OrphanCompanionTest,
    ::testing::Values(OrphanCase{"LogWithoutItsFile", std::nullopt, {"-wal"}, "is missing but files of it"},
                      OrphanCase{"EveryCompanionWithoutTheFile",
                                 std::nullopt,
                                 {"-wal", "-shm", "-journal"},
                                 "is missing but files of it"},
                      OrphanCase{"JournalBesideAnEmptyFile", "", {"-journal"}, "is empty but files of it"},
                      OrphanCase{"LogBesideAnEmptyFile", "", {"-wal", "-shm"}, "is empty but files of it"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SettingsFileTest, AWriteLockHeldByAnotherProgramKeepsTheStoreInMemoryFromTheStart) {
  openSqlite(file_)->setString("name", "Ada");
  const RawDatabase holder = openRawDatabase(file_);
  runSql(holder.get(), "BEGIN IMMEDIATE");
  const std::string original = readBytes(file_);

  auto opened = openSettingsFile(file_);

  ASSERT_NE(dynamic_cast<MemorySettings*>(opened.store.get()), nullptr) << opened.problem;
  EXPECT_THAT(opened.problem, HasSubstr("another program holds its write lock"));
  EXPECT_THAT(opened.problem, HasSubstr("will not be kept"));
  EXPECT_TRUE(opened.store->entries().empty()) << "an empty store, not a copy that cannot be saved";
  EXPECT_TRUE(readBytes(file_) == original);
  EXPECT_TRUE(movedAside().empty());
}

// The companions and the moved-aside names add up to 36 bytes to the file's name, which must still fit.
TEST_F(SettingsFileTest, ANameWithoutRoomForItsCompanionsIsRefusedAndNothingIsMade) {
  const long nameMax = ::pathconf(folder_.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 36);
  const auto longest = folder_.file(std::string(static_cast<std::size_t>(nameMax) - 36, 'n'));
  EXPECT_EQ(settingsNameProblem(longest), "");

  std::filesystem::path deep = folder_.path();
  while (deep.string().size() < 600) deep /= std::string(40, 'd');
  const std::pair<std::filesystem::path, std::string> refused[] = {
      {folder_.file(std::string(static_cast<std::size_t>(nameMax) - 35, 'n')),
       "leaves no room for the names"},
      {folder_.file(std::string(static_cast<std::size_t>(nameMax) + 1, 'n')), "leaves no room for the names"},
      {deep / "settings.db", "leaves no room for the paths"},
  };
  for (const auto& [file, says] : refused) {
    EXPECT_THAT(settingsNameProblem(file), HasSubstr(says)) << file;
    auto opened = openSettingsFile(file);
    ASSERT_NE(dynamic_cast<MemorySettings*>(opened.store.get()), nullptr) << file;
    EXPECT_THAT(opened.problem, HasSubstr(says));
  }
  EXPECT_TRUE(listFolder(folder_.path()).empty()) << "a refused name made no file or folder";
}

TEST_F(SettingsFileTest, RepeatedDamageKeepsEveryOldFile) {
  writeBytes(file_, garbage(1));
  openSettingsFile(file_);
  writeBytes(file_, garbage(2));
  openSettingsFile(file_);

  std::vector<std::string> contents;
  for (const auto& moved : movedAside()) contents.push_back(readBytes(moved));
  EXPECT_THAT(contents, UnorderedElementsAre(garbage(1), garbage(2)));
}

TEST_F(SettingsFileTest, UnwritableLocationFallsBackToMemory) {
  // A plain file where a folder should be stops even root, unlike permission bits.
  writeBytes(folder_.file("blocker"), "not a folder");
  file_ = folder_.file("blocker") / "wayring" / "settings.db";

  auto opened = openSettingsFile(file_);

  ASSERT_NE(dynamic_cast<MemorySettings*>(opened.store.get()), nullptr);
  EXPECT_THAT(opened.problem, HasSubstr(file_.parent_path().string()));
  EXPECT_THAT(opened.problem, HasSubstr("will not be kept"));
  opened.store->setInt("volume", 3);
  EXPECT_EQ(opened.store->getInt("volume", 0), 3);
}

// Whatever stands at the path, the store opens in memory and the path is left exactly as it was: a
// folder, pipe or device is no damaged store, and a file this user may not read or write is no damage.
struct ForeignPath {
  std::string name;
  std::function<bool(const std::filesystem::path&)> make;  // false: cannot be made here
  std::string_view says;
  bool unprivileged = false;
  friend void PrintTo(const ForeignPath& row, std::ostream* out) { *out << row.name; }
};

class ForeignPathTest : public SettingsFileTest, public ::testing::WithParamInterface<ForeignPath> {};

TEST_P(ForeignPathTest, IsLeftAsItIsAndTheStoreLivesInMemory) {
  if (!GetParam().make(file_)) GTEST_SKIP() << "cannot make " << GetParam().name << " here";
  const testing::Listing before = listFolder(folder_.path());

  const auto opens = [this] {
    auto opened = openSettingsFile(file_);
    const bool inMemory = dynamic_cast<MemorySettings*>(opened.store.get()) != nullptr;
    const bool says = opened.problem.find(GetParam().says) != std::string::npos &&
                      opened.problem.find(file_.string()) != std::string::npos &&
                      opened.problem.find('\n') == std::string::npos;
    return (inMemory ? 0 : 1) + (says ? 0 : 2);
  };
  EXPECT_EQ(GetParam().unprivileged ? testing::runUnprivileged(opens) : opens(), 0)
      << "1: not in memory, 2: the problem does not say \"" << GetParam().says << "\" on one line";
  EXPECT_EQ(listFolder(folder_.path()), before);
}

// A store of ours holding one key, which this user (run unprivileged) may not write, or not even read.
std::function<bool(const std::filesystem::path&)> storeWithMode(std::filesystem::perms mode) {
  return [mode](const std::filesystem::path& file) {
    openSqlite(file)->setString("name", "Ada");
    std::filesystem::permissions(file, mode);
    // Open to everyone, so that only the file's own bits stand in the way of moving it aside.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::all);
    return true;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignPathTest,
    ::testing::Values(
        ForeignPath{"Folder",
                    [](const std::filesystem::path& file) {
                      std::filesystem::create_directory(file);
                      writeBytes(file / "inside", "kept");
                      return true;
                    },
                    "is a folder"},
        ForeignPath{"Pipe", [](const std::filesystem::path& file) { return testing::makePipe(file), true; },
                    "is a named pipe"},
        ForeignPath{"NullDevice", testing::makeNullDevice, "is a device"},
        ForeignPath{"BrokenLink",
                    [](const std::filesystem::path& file) { return testing::makeBrokenLink(file), true; },
                    "is a link to nothing"},
        ForeignPath{"ReadOnly",
                    storeWithMode(std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                  std::filesystem::perms::others_read),
                    "is read-only", true},
        ForeignPath{"Unreadable", storeWithMode(std::filesystem::perms::none), "cannot be read by this user",
                    true}),
    [](const auto& testInfo) { return testInfo.param.name; });

struct PathCase {
  std::string name;
  std::optional<std::string> dataHome;
  std::string home;
  std::filesystem::path expected;
  friend void PrintTo(const PathCase& row, std::ostream* out) { *out << row.name; }
};

class DefaultSettingsPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    setOrUnset("XDG_DATA_HOME", GetParam().dataHome);
    setOrUnset("HOME", GetParam().home);
  }
  void TearDown() override {
    setOrUnset("XDG_DATA_HOME", savedDataHome_);
    setOrUnset("HOME", savedHome_);
  }

 private:
  static std::optional<std::string> read(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void setOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::optional<std::string> savedDataHome_ = read("XDG_DATA_HOME");
  std::optional<std::string> savedHome_ = read("HOME");
};

TEST_P(DefaultSettingsPathTest, FollowsTheEnvironment) {
  EXPECT_EQ(defaultSettingsPath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, DefaultSettingsPathTest,
                         ::testing::Values(PathCase{"DataHomeWins", "/data", "/home/ada",
                                                    "/data/wayring/settings.db"},
                                           PathCase{"UnsetDataHomeUsesHome", std::nullopt, "/home/ada",
                                                    "/home/ada/.local/share/wayring/settings.db"},
                                           PathCase{"EmptyDataHomeCountsAsUnset", "", "/home/ada",
                                                    "/home/ada/.local/share/wayring/settings.db"},
                                           PathCase{"RelativeDataHomeIsIgnored", "data", "/home/ada",
                                                    "/home/ada/.local/share/wayring/settings.db"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace engine
