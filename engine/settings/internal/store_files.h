#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The files SQLite keeps beside a store, each named by what it adds to the store's name.
struct Companion {
  std::string_view suffix;
  std::string_view what;  // for messages: "its log"
};
inline constexpr Companion kLog{"-wal", "log"};
inline constexpr Companion kIndex{"-shm", "index"};
inline constexpr Companion kJournal{"-journal", "rollback journal"};
inline constexpr std::array<Companion, 3> kCompanions = {kLog, kIndex, kJournal};

std::filesystem::path companionOf(const std::filesystem::path& file, const Companion& companion);

// Something at the path, even a link to nothing.
bool present(const std::filesystem::path& path);
// An ordinary file with at least one byte in it.
bool holdsBytes(const std::filesystem::path& file);

// Something other than an ordinary file under a companion's name, which SQLite would read from or
// delete: one line naming it, or empty when there is none.
std::string companionProblem(const std::filesystem::path& file);

// Why a file was set aside, which its new name says after its old one.
enum class SetAside {
  kUnusable,  // the store could not be used, and what lay beside it went with it
  kForeign,   // it lay beside the store but is not the store's
  kDamaged,   // a copy of a log that SQLite would replay only in part
};

// The most a set-aside name adds to a file's name (".corrupt-YYYYMMDD-HHMMSS-100"), and so, on a
// companion, to the store's.
std::size_t longestSetAsideAddition();

// Renames, or copies byte for byte, `file` to "<file>.<why>-YYYYMMDD-HHMMSS" (then -2, -3, ...), the
// first such name that is free along with the names SQLite would give its companions. Each file is set
// aside under a name of its own, never under a companion name of another: SQLite pairs a log or
// journal with the database whose name it extends and would replay one that is not that database's
// into it. The new name, or an empty path with `error` set; only an ordinary file is moved or copied.
std::filesystem::path moveAside(const std::filesystem::path& file, SetAside why, std::string& error);
std::filesystem::path copyAside(const std::filesystem::path& file, SetAside why, std::string& error);

}  // namespace engine
