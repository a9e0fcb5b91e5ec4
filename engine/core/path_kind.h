#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// What stands at a path, told without opening it: opening a pipe may block, and a device may answer a
// write by doing something to the machine. A link counts as what it leads to.
// NameTooLong: the path, or one of its names, is longer than the system takes.
// LinkLoop: links that lead round to themselves, so that nothing is ever reached.
enum class PathKind {
  Absent,
  OrdinaryFile,
  Folder,
  Pipe,
  Device,
  Socket,
  BrokenLink,
  LinkLoop,
  NameTooLong,
  Other
};

PathKind pathKind(const std::filesystem::path& path);

// Where a program may keep or write a file of its own: nothing there yet, or an ordinary file.
inline bool mayHoldFile(PathKind kind) {
  return kind == PathKind::Absent || kind == PathKind::OrdinaryFile;
}

// "a folder", "a named pipe", ... for messages that say why a path cannot be used.
std::string_view describe(PathKind kind);

}  // namespace engine
