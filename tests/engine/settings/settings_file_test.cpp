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

#include "engine/settings/internal/memory_only_settings.h"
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

// What lies at or beside the path, and what is set aside of it: every file set aside is kept byte for
// byte under a name of its own, which SQLite pairs with no other file, and the store at the path holds
// what it held, or nothing when it was the store that was unusable.
struct SetAsideCase {
  std::string name;
  std::function<void(const ScratchFolder&, const std::filesystem::path&)> make;
  std::string says;
  // The file set aside under each name (a '*' for the time it carries) and the name it had before;
  // no name before: the file is there, whatever it holds (the index SQLite rewrites just by looking).
  std::vector<std::pair<std::string, std::string>> setAside;
  SettingsEntries entries;  // what the store at the path holds afterwards
  friend void PrintTo(const SetAsideCase& row, std::ostream* out) { *out << row.name; }
};

class SetAsideTest : public SettingsFileTest, public ::testing::WithParamInterface<SetAsideCase> {};

TEST_P(SetAsideTest, KeepsEveryFileUnderANameOfItsOwn) {
  const SetAsideCase& row = GetParam();
  row.make(folder_, file_);
  const testing::Listing before = listFolder(folder_.path());

  auto opened = openSettingsFile(file_);
  EXPECT_THAT(opened.problem, HasSubstr(row.says));
  EXPECT_THAT(opened.problem, Not(HasSubstr("\n")));
  ASSERT_NE(dynamic_cast<SqliteSettings*>(opened.store.get()), nullptr) << opened.problem;
  EXPECT_EQ(opened.store->entries(), row.entries);
  opened.store.reset();

  testing::Listing after = listFolder(folder_.path());
  for (const auto& [pattern, was] : row.setAside) {
    std::vector<std::string> found;
    for (const auto& entry : after) {
      if (testing::matchesName(entry.first, pattern)) found.push_back(entry.first);
    }
    ASSERT_EQ(found.size(), 1u) << pattern << " in: " << opened.problem;
    EXPECT_THAT(opened.problem, HasSubstr("\"" + folder_.file(found[0]).string() + "\"")) << "not named";
    if (!was.empty()) {
      EXPECT_EQ(after.at(found[0]), before.at(was)) << found[0] << " is not what " << was << " was";
    }
    after.erase(found[0]);
  }
  after.erase(file_.filename().string());
  for (const auto& entry : before) {
    if (!entry.first.starts_with("settings.db")) after.erase(entry.first);  // what the case made to make it
  }
  EXPECT_TRUE(after.empty()) << "left besides: " << after.begin()->first;

  // Opened with SQLite as anyone might to look inside, what was set aside stays as it is.
  const testing::Listing kept = listFolder(folder_.path());
  for (const auto& entry : kept) {
    if (entry.first.find(".corrupt-") == std::string::npos) continue;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(folder_.file(entry.first).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(raw, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
  }
  const testing::Listing looked = listFolder(folder_.path());
  for (const auto& entry : kept) EXPECT_EQ(looked.at(entry.first), entry.second) << entry.first << " changed";
}

void garbageWithCompanions(const ScratchFolder&, const std::filesystem::path& file) {
  writeBytes(file, garbage(1));
  writeBytes(file.string() + "-wal", garbage(2));
  writeBytes(file.string() + "-shm", garbage(3));
}

void soundStoreWith(const std::filesystem::path& file) {
  openSqlite(file)->setString("name", "Ada");
}

void foreignLogOf(const ScratchFolder& folder, const std::filesystem::path& file, int pageSize) {
  writeBytes(file.string() + "-wal", foreignLog(folder.file("other.db"), pageSize));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetAsideTest,
    ::testing::Values(
        SetAsideCase{"ADamagedStoreWithItsLogAndIndex",
                     garbageWithCompanions,
                     "was unusable (could not be read: file is not a database)",
                     {{"settings.db.corrupt-*", "settings.db"},
                      {"settings.db-wal.corrupt-*", "settings.db-wal"},
                      {"settings.db-shm.corrupt-*", ""}},
                     {}},
        SetAsideCase{"AnEmptyStore",
                     [](const ScratchFolder&, const auto& file) { writeBytes(file, ""); },
                     "was unusable (it is empty)",
                     {{"settings.db.corrupt-*", "settings.db"}},
                     {}},
        // SQLite would take one byte for an empty database and write over it.
        SetAsideCase{"AOneByteStore",
                     [](const ScratchFolder&, const auto& file) { writeBytes(file, "x"); },
                     "was unusable (it holds only 1 byte, too few for a database)",
                     {{"settings.db.corrupt-*", "settings.db"}},
                     {}},
        // SQLite would delete a journal it cannot replay before anything had looked at the store.
        SetAsideCase{"AJunkJournalBesideADamagedStore",
                     [](const ScratchFolder&, const auto& file) {
                       writeBytes(file, garbage(1));
                       writeBytes(file.string() + "-journal", garbage(4));
                     },
                     "was unusable",
                     {{"settings.db.corrupt-*", "settings.db"},
                      {"settings.db-journal.foreign-*", "settings.db-journal"}},
                     {}},
        SetAsideCase{"AJunkJournalBesideASoundStore",
                     [](const ScratchFolder&, const auto& file) {
                       soundStoreWith(file);
                       writeBytes(file.string() + "-journal", garbage(4));
                     },
                     "which its store never makes",
                     {{"settings.db-journal.foreign-*", "settings.db-journal"}},
                     {{"name", "Ada"}}},
        // Replayed, a log of another database makes a sound store fail its checks: the store alone
        // passes them, so the log goes and the store stays.
        SetAsideCase{"ALogOfAnotherDatabaseBesideASoundStore",
                     [](const ScratchFolder& folder, const auto& file) {
                       soundStoreWith(file);
                       foreignLogOf(folder, file, 4096);
                     },
                     "belongs to another database (with it the store fails its checks",
                     {{"settings.db-wal.foreign-*", "settings.db-wal"}},
                     {{"name", "Ada"}}},
        SetAsideCase{"ALogOfPagesOfAnotherSize",
                     [](const ScratchFolder& folder, const auto& file) {
                       soundStoreWith(file);
                       foreignLogOf(folder, file, 1024);
                     },
                     "belongs to another database (its pages are of 1024 bytes, the store's of 4096)",
                     {{"settings.db-wal.foreign-*", "settings.db-wal"}},
                     {{"name", "Ada"}}},
        // Both are set aside as they were found; neither is ever opened with the other again.
        SetAsideCase{"ALogOfAnotherDatabaseBesideADamagedStore",
                     [](const ScratchFolder& folder, const auto& file) {
                       damagePage(file);
                       foreignLogOf(folder, file, 4096);
                     },
                     "was unusable",
                     {{"settings.db.corrupt-*", "settings.db"},
                      {"settings.db-wal.corrupt-*", "settings.db-wal"},
                      {"settings.db-shm.corrupt-*", ""}},
                     {}},
        // SQLite replays the log up to the flipped bit and the next save writes over the rest: a copy of
        // it is kept first.
        SetAsideCase{"AFlippedBitInTheLog",
                     [](const ScratchFolder&, const auto& file) {
                       makeStoreWithALog(file, {"Early"}, {"First", "Second", "Third", "Fourth"});
                       flipBitInFrame(file.string() + "-wal", 1);
                     },
                     "is damaged: 3 frames in it could not be replayed",
                     {{"settings.db-wal.damaged-*", "settings.db-wal"}},
                     {{"Early", "yes"}, {"First", "yes"}}}),
    [](const auto& testInfo) { return testInfo.param.name; });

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
                      // An empty file is no store: it goes aside with what lies beside it.
                      OrphanCase{"JournalBesideAnEmptyFile", "", {"-journal"}, "was unusable (it is empty)"},
                      OrphanCase{"LogBesideAnEmptyFile", "", {"-wal", "-shm"}, "was unusable (it is empty)"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SettingsFileTest, AWriteLockHeldByAnotherProgramKeepsTheStoreInMemoryFromTheStart) {
  openSqlite(file_)->setString("name", "Ada");
  const RawDatabase holder = openRawDatabase(file_);
  runSql(holder.get(), "BEGIN IMMEDIATE");
  const std::string original = readBytes(file_);

  auto opened = openSettingsFile(file_);

  ASSERT_NE(dynamic_cast<MemoryOnlySettings*>(opened.store.get()), nullptr) << opened.problem;
  EXPECT_THAT(opened.problem, HasSubstr("another program holds its write lock"));
  EXPECT_THAT(opened.problem, HasSubstr("will not be kept"));
  EXPECT_TRUE(opened.store->entries().empty()) << "an empty store, not a copy that cannot be saved";
  EXPECT_TRUE(opened.store->unsaved().empty()) << "nothing asked to be stored, nothing lost";

  // At the end every key the run wrote is named as not saved, for the reason given at the start; what a
  // wipe took away was never to be stored.
  opened.store->setString("name", "Bea");
  opened.store->wipe();
  opened.store->setString("level", "two");
  opened.store->setInt("volume", 3);
  opened.store->flushAtClose();
  const UnsavedSettings lost = opened.store->unsaved();
  EXPECT_EQ(lost.keys, (std::vector<std::string>{"level", "volume"}));
  EXPECT_FALSE(lost.wipe);
  EXPECT_THAT(lost.problem,
              HasSubstr("the settings file \"" + file_.string() + "\" could not be used (another"));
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
    ASSERT_NE(dynamic_cast<MemoryOnlySettings*>(opened.store.get()), nullptr) << file;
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

  ASSERT_NE(dynamic_cast<MemoryOnlySettings*>(opened.store.get()), nullptr);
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
    const bool inMemory = dynamic_cast<MemoryOnlySettings*>(opened.store.get()) != nullptr;
    const bool says = opened.problem.find(GetParam().says) != std::string::npos &&
                      opened.problem.find(file_.string()) != std::string::npos &&
                      opened.problem.find('\n') == std::string::npos;
    return (inMemory ? 0 : 1) + (says ? 0 : 2);
  };
  EXPECT_EQ(GetParam().unprivileged ? testing::runUnprivileged(opens) : opens(), 0)
      << "1: not in memory, 2: the problem does not say \"" << GetParam().says << "\" on one line";
  EXPECT_EQ(listFolder(folder_.path()), before);
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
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
        // What SQLite would read its log from is no file either, nor is a loop of links.
        ForeignPath{"PipeAsTheLog",
                    [](const std::filesystem::path& file) {
                      openSqlite(file)->setString("name", "Ada");
                      return testing::makePipe(file.string() + "-wal"), true;
                    },
                    "-wal\" is a named pipe, not an ordinary file"},
        ForeignPath{"LinkLoop",
                    [](const std::filesystem::path& file) {
                      std::filesystem::create_symlink(file.filename(), file);
                      return true;
                    },
                    "is a loop of links that leads to nothing"},
        // Where the log and index would go, this user may not write: the file itself is fine.
        ForeignPath{"FolderNotWritable",
                    [](const std::filesystem::path& file) {
                      openSqlite(file)->setString("name", "Ada");
                      std::filesystem::permissions(file, std::filesystem::perms::all);
                      std::filesystem::permissions(
                          file.parent_path(),
                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
                      return true;
                    },
                    "cannot be written by this user", true},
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
