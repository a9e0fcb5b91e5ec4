#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// What SQLite will make of a write-ahead log when it opens the database beside it, worked out from the
// log's bytes alone, before SQLite touches anything. SQLite replays the log's frames in order up to the
// last commit before the first frame that fails (its salts are not the header's, its checksum does not
// follow on, or it names no page) and drops the rest without a word; the next save then writes over
// them. A log whose header fails is dropped whole.
struct LogReading {
  std::uint32_t pageSize = 0;   // from the log's header; 0 when its header fails
  std::size_t frames = 0;       // whole frames in the file, whatever they hold
  std::size_t replayed = 0;     // frames SQLite replays
  std::size_t notReplayed = 0;  // committed frames of this log that SQLite drops
  // A frame fails and a commit of the same log follows it, or the header fails with frames after it:
  // saves that were made are lost if the log is written over.
  bool damaged() const { return notReplayed > 0; }
};

// The page size a database file's header gives, or nothing when the file is no database.
std::optional<std::uint32_t> databasePageSize(const std::filesystem::path& database);

// Reads the log at `log`; `pageSize` (the database's) counts the frames of a log whose header fails.
// Nothing when the file cannot be read.
std::optional<LogReading> readLog(const std::filesystem::path& log, std::uint32_t pageSize);

}  // namespace engine
