#include <fmt/format.h>
#include <fmt/ranges.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/path_kind.h"
#include "engine/core/quoted.h"
#include "engine/settings/internal/log_reading.h"
#include "engine/settings/internal/memory_only_settings.h"
#include "engine/settings/internal/store_files.h"
#include "engine/settings/sqlite_settings.h"

namespace engine {
namespace {

using OpenFailure = SqliteSettings::OpenFailure;

// Every SQLite database starts with a header of this many bytes; a shorter file holds none, yet SQLite
// would take an empty or one-byte file for a new database and write over it.
constexpr std::uintmax_t kDatabaseHeaderBytes = 100;

std::string named(const std::filesystem::path& path) {
  return engine::quoted(path.string());
}

std::string frames(std::size_t count) {
  return fmt::format("{} frame{}", count, count == 1 ? "" : "s");
}

// What was done before the store opened, in order, said first in the one line the game logs.
class Notes {
 public:
  void add(std::string note) { notes_.push_back(std::move(note)); }
  std::string say(std::string last = {}) const {
    std::vector<std::string> parts = notes_;
    if (!last.empty()) parts.push_back(std::move(last));
    if (parts.empty()) return {};
    std::string line = fmt::format("{}.", fmt::join(parts, "; "));
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return line;
  }
  bool empty() const { return notes_.empty(); }

 private:
  std::vector<std::string> notes_;
};

// `why`: no file can be used; the run's loss at the end gives the same reason.
SettingsOpenResult keepInMemory(const Notes& notes, std::string why) {
  std::string line = notes.say(why + "; settings will not be kept after the game closes");
  return {std::make_unique<MemoryOnlySettings>(std::move(why)), std::move(line)};
}

std::string couldNotBeUsed(const std::filesystem::path& file, std::string_view problem) {
  return fmt::format("the settings file {} could not be used ({})", named(file), problem);
}

// SQLite deletes a log or journal it finds without its database, and the changes in it with it; a kill
// between the renames of a move aside leaves just that. Such companions are set aside first, each next
// to itself. False when one could not be, which the notes then say.
bool setAsideOrphans(const std::filesystem::path& file, Notes& notes) {
  std::vector<std::string> moves;
  bool allMoved = true;
  for (const Companion& companion : kCompanions) {
    const auto path = companionOf(file, companion);
    if (pathKind(path) != PathKind::OrdinaryFile) continue;
    std::string error;
    if (const auto target = moveAside(path, SetAside::kUnusable, error); !target.empty()) {
      moves.push_back(fmt::format("{} was moved to {}", named(path), named(target)));
    } else {
      allMoved = false;
      moves.push_back(fmt::format("{} was left where it is ({})", named(path), error));
    }
  }
  if (!moves.empty()) {
    notes.add(fmt::format("the settings file {} is missing but files of it were left beside it: {}",
                          named(file), fmt::join(moves, "; ")));
  }
  return allMoved;
}

// A store kept in WAL mode never has a rollback journal; SQLite would delete one it cannot replay, and
// replay one it can into whatever file lies here before anything has checked it.
bool setAsideJournal(const std::filesystem::path& file, Notes& notes) {
  const auto journal = companionOf(file, kJournal);
  if (pathKind(journal) != PathKind::OrdinaryFile) return true;
  std::string error;
  const auto target = moveAside(journal, SetAside::kForeign, error);
  notes.add(
      target.empty()
          ? fmt::format("the rollback journal {} beside the settings file, which its store never makes, "
                        "could not be set aside ({})",
                        named(journal), error)
          : fmt::format("a rollback journal {} lay beside the settings file, which its store never makes "
                        "and SQLite would have deleted or replayed: it was moved to {}",
                        named(journal), named(target)));
  return !target.empty();
}

// Moves the log away from the store it does not belong to, so that the store opens without it.
bool setAsideForeignLog(const std::filesystem::path& file, std::string_view because,
                        const std::optional<LogReading>& reading, Notes& notes) {
  const auto log = companionOf(file, kLog);
  std::string error;
  const auto target = moveAside(log, SetAside::kForeign, error);
  if (target.empty()) {
    notes.add(
        fmt::format("the log {} beside the settings file belongs to another database ({}) and could not "
                    "be set aside ({})",
                    named(log), because, error));
    return false;
  }
  notes.add(
      fmt::format("the log {} beside the settings file belongs to another database ({}): it was moved to "
                  "{}{}",
                  named(log), because, named(target),
                  reading ? fmt::format(" and none of its {} were replayed", frames(reading->frames)) : ""));
  return true;
}

// Moves the store aside with every companion, each next to itself, and makes a fresh one in its place.
SettingsOpenResult replaceUnusable(const std::filesystem::path& file, std::string_view problem,
                                   Notes& notes) {
  std::string error;
  const auto moved = moveAside(file, SetAside::kUnusable, error);
  if (moved.empty()) {
    return keepInMemory(
        notes, fmt::format("the settings file {} is unusable ({}) and {}", named(file), problem, error));
  }
  std::string what = fmt::format("the settings file {} was unusable ({}); it was moved to {}", named(file),
                                 problem, named(moved));
  for (const Companion& companion : kCompanions) {
    const auto path = companionOf(file, companion);
    if (!present(path)) continue;
    const auto target = moveAside(path, SetAside::kUnusable, error);
    if (target.empty()) {
      return keepInMemory(notes, fmt::format("{}, but its {} {} could not follow: {}", what, companion.what,
                                             named(path), error));
    }
    what += fmt::format(", its {} {} to {}", companion.what, named(path), named(target));
  }
  auto fresh = SqliteSettings::open(file);
  if (!fresh.store) {
    return keepInMemory(notes,
                        fmt::format("{}, but a new one could not be created ({})", what, fresh.problem));
  }
  return {std::move(fresh.store), notes.say(what + ", and the game starts with default settings")};
}

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Started without HOME (by a service manager, say): ask the user database instead.
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  // Nowhere better: relative to the working folder.
  return {};
}

}  // namespace

SettingsOpenResult openSettingsFile(const std::filesystem::path& file) {
  Notes notes;
  if (std::string problem = settingsNameProblem(file); !problem.empty()) return keepInMemory(notes, problem);
  std::error_code code;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), code);
  if (code) {
    return keepInMemory(notes, fmt::format("the settings folder {} could not be created ({})",
                                           named(file.parent_path()), code.message()));
  }
  // A pipe or a device under a companion's name is left as it is, as one at the path itself is.
  if (std::string problem = companionProblem(file); !problem.empty()) {
    return keepInMemory(notes, couldNotBeUsed(file, problem));
  }

  const auto log = companionOf(file, kLog);
  const bool missing = !present(file);
  std::optional<LogReading> reading;
  std::filesystem::path damagedCopy;
  if (missing) {
    if (!setAsideOrphans(file, notes)) {
      return keepInMemory(
          notes, couldNotBeUsed(file, "files of it that SQLite would delete could not be set aside"));
    }
  } else if (pathKind(file) == PathKind::OrdinaryFile) {
    std::error_code sizeError;
    if (const auto size = std::filesystem::file_size(file, sizeError);
        !sizeError && size < kDatabaseHeaderBytes) {
      return replaceUnusable(file,
                             size == 0 ? std::string("it is empty")
                                       : fmt::format("it holds only {} byte{}, too few for a database", size,
                                                     size == 1 ? "" : "s"),
                             notes);
    }
    if (!setAsideJournal(file, notes))
      return keepInMemory(notes, couldNotBeUsed(file, "its journal is in the way"));
    const std::optional<std::uint32_t> pageSize = databasePageSize(file);
    if (pageSize && holdsBytes(log)) reading = readLog(log, *pageSize);
    if (reading && reading->pageSize != 0 && reading->pageSize != *pageSize) {
      const std::string because =
          fmt::format("its pages are of {} bytes, the store's of {}", reading->pageSize, *pageSize);
      if (!setAsideForeignLog(file, because, reading, notes)) {
        return keepInMemory(notes, couldNotBeUsed(file, "its log is in the way"));
      }
      reading.reset();
    } else if (reading && reading->damaged()) {
      // Copied before SQLite opens it: its first save writes over what it did not replay.
      std::string error;
      damagedCopy = copyAside(log, SetAside::kDamaged, error);
      if (damagedCopy.empty()) {
        return keepInMemory(notes,
                            fmt::format("the log {} of the settings file is damaged ({} in it could not be "
                                        "replayed) and {}",
                                        named(log), frames(reading->notReplayed), error));
      }
    }
  }

  auto opened = SqliteSettings::open(file);
  if (opened.store) {
    if (!damagedCopy.empty()) {
      notes.add(
          fmt::format("the log {} of the settings file is damaged: {} in it could not be replayed, and "
                      "what they saved is lost; the log as it was is kept as {}",
                      named(log), frames(reading->notReplayed), named(damagedCopy)));
    }
    return {std::move(opened.store), notes.say(missing && !notes.empty() ? "a new store is made" : "")};
  }
  // The log itself is still there, or is about to be set aside: the copy would only be a second one.
  if (!damagedCopy.empty()) {
    std::error_code ignored;
    std::filesystem::remove(damagedCopy, ignored);
  }
  if (opened.failure == OpenFailure::kUnavailable || !present(file)) {
    return keepInMemory(notes, couldNotBeUsed(file, opened.problem));
  }

  // A sound store fails its checks when a log of another database is replayed into it: the store alone
  // tells which of the two is to blame.
  if (holdsBytes(log) && SqliteSettings::checkAlone(file).failure == OpenFailure::kNone) {
    const std::string because = fmt::format(
        "with it the store fails its checks: {}; without it the store passes them", opened.problem);
    if (!setAsideForeignLog(file, because, reading, notes)) {
      return keepInMemory(notes, couldNotBeUsed(file, "its log is in the way"));
    }
    auto alone = SqliteSettings::open(file);
    if (alone.store) return {std::move(alone.store), notes.say()};
    return keepInMemory(notes, couldNotBeUsed(file, alone.problem));
  }
  return replaceUnusable(file, opened.problem, notes);
}

std::string settingsNameProblem(const std::filesystem::path& file) {
  // The folder may not be there yet (the default store makes its own): ask the nearest one that is.
  std::error_code noFolder;
  const std::filesystem::path full = std::filesystem::absolute(file, noFolder);
  std::filesystem::path folder = full.parent_path();
  while (pathKind(folder) != PathKind::Folder && folder.has_relative_path()) folder = folder.parent_path();
  const long asked = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t nameLimit = asked > 0 ? static_cast<std::size_t>(asked) : NAME_MAX;
  const std::size_t name = file.filename().string().size();
  const std::size_t added = longestSetAsideAddition();
  if (name + added > nameLimit) {
    return fmt::format(
        "the settings file {} has a name of {} bytes, which leaves no room for the names of its companion "
        "files: they add up to {} bytes to it and this system takes {} at most",
        named(file), name, added, nameLimit);
  }
  // SQLite opens a database by its full path, within a limit of its own.
  const std::size_t pathLimit = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
  const std::size_t path = full.string().size();
  if (path + added > pathLimit) {
    return fmt::format(
        "the settings file {} has a full path of {} bytes, which leaves no room for the paths of its "
        "companion files: they add up to {} bytes to it and the store takes {} at most",
        named(file), path, added, pathLimit);
  }
  return {};
}

std::filesystem::path defaultSettingsPath() {
  std::filesystem::path dataHome;
  // The base-directory rules for XDG_DATA_HOME say an empty or relative value is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    dataHome = xdg;
  } else {
    dataHome = homeFolder() / ".local" / "share";
  }
  return dataHome / "wayring" / "settings.db";
}

}  // namespace engine
