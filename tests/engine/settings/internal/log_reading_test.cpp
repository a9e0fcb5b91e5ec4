#include "engine/settings/internal/log_reading.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/settings/settings_test_support.h"
#include "support/hostile_paths.h"

namespace engine {
namespace {

using testing::readBytes;
using testing::writeBytes;

constexpr std::size_t kPage = 4096;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::size_t frameAt(std::size_t frame) {
  return kLogHeader + frame * (kFrameHeader + kPage);
}

// A database of `earlier` rows folded into the file, then a log of one commit a row for each of `rows`,
// left as a kill would leave it.
void makeLog(const std::filesystem::path& file, int rows, int earlier = 0) {
  const RawDatabase database = openRawDatabase(file);
  runSql(database.get(),
         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE numbers (n INTEGER PRIMARY KEY, "
         "v);");
  for (int i = 0; i < earlier; ++i)
    runSql(database.get(), "INSERT INTO numbers (v) VALUES (randomblob(40));");
  // Every frame is in the file now; the next commit starts the log again from the top, with new salts,
  // and leaves the frames after it as they were.
  runSql(database.get(), "PRAGMA wal_checkpoint(PASSIVE);");
  for (int i = 0; i < rows; ++i) runSql(database.get(), "INSERT INTO numbers (v) VALUES (randomblob(40));");
  sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void flipBit(std::string& bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
}

// How many rows SQLite itself finds, the log replayed, in a copy of the two files.
int rowsSqliteSees(const std::filesystem::path& file, const ScratchFolder& folder) {
  const auto copy = folder.file("copy.db");
  std::filesystem::copy_file(file, copy);
  std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
  const RawDatabase database = openRawDatabase(copy);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(database.get(), "SELECT count(*) FROM numbers", -1, &statement, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
  const int rows = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return rows;
}

struct LogCase {
  std::string name;
  int rows;     // commits in the log, one frame each
  int earlier;  // rows whose frames an earlier log held, folded into the file
  std::function<void(std::string&)> damage;
  std::size_t frames;
  std::size_t replayed;
  std::size_t notReplayed;
  int rowsSeen;  // what SQLite finds after replaying the log
  friend void PrintTo(const LogCase& row, std::ostream* out) { *out << row.name; }
};

class LogReadingTest : public ::testing::TestWithParam<LogCase> {
 protected:
  ScratchFolder folder_;
  std::filesystem::path file_ = folder_.file("numbers.db");
};

// The reading is checked against SQLite's own replay of the same files: both must stop at one frame.
TEST_P(LogReadingTest, SaysWhatSqliteReplaysAndWhatItDrops) {
  const LogCase& row = GetParam();
  makeLog(file_, row.rows, row.earlier);
  const auto log = file_.string() + "-wal";
  std::string bytes = readBytes(log);
  if (row.damage) row.damage(bytes);
  writeBytes(log, bytes);

  const auto reading = readLog(log, kPage);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->frames, row.frames);
  EXPECT_EQ(reading->replayed, row.replayed);
  EXPECT_EQ(reading->notReplayed, row.notReplayed);
  EXPECT_EQ(reading->damaged(), row.notReplayed > 0);
  EXPECT_EQ(rowsSqliteSees(file_, folder_), row.rowsSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, LogReadingTest,
    ::testing::Values(
        LogCase{"Sound", 6, 0, nullptr, 6, 6, 0, 6},
        LogCase{"FlippedBitInTheThirdFrame", 6, 0,
                [](std::string& b) { flipBit(b, frameAt(2) + kFrameHeader + 300); }, 6, 2, 4, 2},
        LogCase{"FlippedBitInTheLastFrame", 6, 0,
                [](std::string& b) { flipBit(b, frameAt(5) + kFrameHeader + 9); }, 6, 5, 1, 5},
        // A frame's salts are the log's generation: one flipped there fails the frame as surely.
        LogCase{"FlippedSaltInTheFourthFrame", 6, 0, [](std::string& b) { flipBit(b, frameAt(3) + 9); }, 6, 3,
                3, 3},
        // A frame cut short by a kill while it was written is no saved frame: nothing is lost.
        LogCase{"TornLastFrame", 6, 0, [](std::string& b) { b.resize(frameAt(5) + 1000); }, 5, 5, 0, 5},
        // Frames of the log before the last restart were in the file already: not lost, only old.
        LogCase{"FramesOfAnEarlierLogAfterTheEnd", 2, 6, nullptr, 8, 2, 0, 8},
        // SQLite drops a log whose header fails, and every frame in it.
        LogCase{"FlippedBitInTheHeader", 6, 0, [](std::string& b) { flipBit(b, 17); }, 6, 0, 6, 0},
        LogCase{"NoLogAtAll", 6, 0, [](std::string& b) { b.assign(kPage * 3, '\x17'); }, 2, 0, 2, 0},
        LogCase{"HeaderOnly", 6, 0, [](std::string& b) { b.resize(kLogHeader); }, 0, 0, 0, 0}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(DatabasePageSizeTest, IsReadFromTheFileHeader) {
  const ScratchFolder folder;
  const std::pair<const char*, std::uint32_t> sizes[] = {
      {"small.db", 1024}, {"plain.db", 4096}, {"large.db", 65536}};
  for (const auto& [name, size] : sizes) {
    runSql(openRawDatabase(folder.file(name)).get(),
           ("PRAGMA page_size=" + std::to_string(size) + "; CREATE TABLE t (x);").c_str());
    EXPECT_EQ(databasePageSize(folder.file(name)), size) << name;
  }
  writeBytes(folder.file("junk.db"), std::string(600, '\x5a'));
  EXPECT_EQ(databasePageSize(folder.file("junk.db")), std::nullopt);
  EXPECT_EQ(databasePageSize(folder.file("absent.db")), std::nullopt);
}

}  // namespace
}  // namespace engine
