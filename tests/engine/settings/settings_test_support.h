#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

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

}  // namespace engine
