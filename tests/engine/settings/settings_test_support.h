#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/sqlite_settings.h"

namespace engine {

// A fresh folder under the test temp folder, removed with everything in it when the test ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "settings-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The store, or null with the reason recorded as a test failure.
inline std::unique_ptr<SqliteSettings> openSqlite(const std::filesystem::path& file) {
  auto opened = SqliteSettings::open(file);
  EXPECT_TRUE(opened.store) << "could not open " << file << ": " << opened.problem;
  return std::move(opened.store);
}

using RawDatabase = std::unique_ptr<sqlite3, SqliteSettings::DatabaseCloser>;

// A connection of its own to the file, beside any store's.
inline RawDatabase openRawDatabase(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK) << file;
  return RawDatabase(raw);
}

inline void runSql(sqlite3* database, const char* sql) {
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
}

// A store of ours holding `folded` in its file and the keys of `logged` in its log, one save each, left
// as a kill would leave it (closing would fold the log into the file). Each value is a string.
inline void makeStoreWithALog(const std::filesystem::path& file, const std::vector<std::string>& folded,
                              const std::vector<std::string>& logged) {
  {
    auto opened = SqliteSettings::open(file);
    ASSERT_TRUE(opened.store) << opened.problem;
    for (const std::string& key : folded) opened.store->setString(key, "yes");
  }
  const RawDatabase database = openRawDatabase(file);
  runSql(database.get(), "PRAGMA wal_autocheckpoint=0");
  for (const std::string& key : logged) {
    runSql(database.get(), ("INSERT INTO settings VALUES ('" + key + "', 'string', 'yes')").c_str());
  }
  sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// One bit flipped in the page of frame `frame` of a log of 4096-byte pages.
inline void flipBitInFrame(const std::filesystem::path& log, std::size_t frame) {
  constexpr std::size_t kLogHeader = 32;
  constexpr std::size_t kFrame = 24 + 4096;
  std::fstream bytes(log, std::ios::binary | std::ios::in | std::ios::out);
  const auto at = static_cast<std::streamoff>(kLogHeader + frame * kFrame + 24 + 100);
  bytes.seekg(at);
  const char was = static_cast<char>(bytes.get());
  bytes.seekp(at);
  bytes.put(static_cast<char>(was ^ 0x10));
}

// The log of another database of `pageSize`-byte pages that a program still has open, as a stray copy
// of one would be found: `database` names that database, which is made for it.
inline std::string foreignLog(const std::filesystem::path& database, int pageSize = 4096) {
  const RawDatabase other = openRawDatabase(database);
  runSql(other.get(),
         ("PRAGMA page_size=" + std::to_string(pageSize) +
          "; PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores (player, points);")
             .c_str());
  for (int i = 0; i < 20; ++i) runSql(other.get(), "INSERT INTO scores VALUES ('ada', randomblob(300));");
  std::ifstream in(database.string() + "-wal", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine
