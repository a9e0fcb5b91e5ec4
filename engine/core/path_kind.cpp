/*
 * Classifies a path from its file status alone, following links first and looking at the link
 * itself only when nothing is found at the end, and puts the answer into words for messages.
 */
#include "engine/core/path_kind.h"

#include <cerrno>
#include <system_error>

namespace engine {

PathKind pathKind(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code form reports failure through the returned type and `error` instead of throwing,
  // so the cases below cover failures too.
  const fs::file_status target = fs::status(path, error);
  switch (target.type()) {
    case fs::file_type::regular:
      return PathKind::OrdinaryFile;
    case fs::file_type::directory:
      return PathKind::Folder;
    case fs::file_type::fifo:
      return PathKind::Pipe;
    case fs::file_type::character:
    case fs::file_type::block:
      return PathKind::Device;
    case fs::file_type::socket:
      return PathKind::Socket;
    case fs::file_type::not_found: {
      // Writing through a link that leads nowhere would make a file wherever it points.
      const fs::file_status link = fs::symlink_status(path, error);
      // A link to a missing file and a missing name both arrive here as not_found; only the link's
      // own status tells them apart. mayHoldFile() accepts Absent but refuses BrokenLink.
      return link.type() == fs::file_type::symlink ? PathKind::BrokenLink : PathKind::Absent;
    }
    default:
      if (error.value() == ENAMETOOLONG) return PathKind::NameTooLong;
      // Two links pointing at each other end here: following them fails with ELOOP, which is not
      // reported as not_found.
      if (error.value() == ELOOP) return PathKind::LinkLoop;
      // Unknown, or behind a folder that cannot be searched: nothing to open as a file.
      return PathKind::Other;
  }
}

std::string_view describe(PathKind kind) {
  switch (kind) {
    case PathKind::Absent:
      return "absent";
    case PathKind::OrdinaryFile:
      return "an ordinary file";
    case PathKind::Folder:
      return "a folder";
    case PathKind::Pipe:
      return "a named pipe";
    case PathKind::Device:
      return "a device";
    case PathKind::Socket:
      return "a socket";
    case PathKind::BrokenLink:
      return "a link to nothing";
    case PathKind::LinkLoop:
      return "a loop of links that leads to nothing";
    case PathKind::NameTooLong:
      return "a name too long for this system";
    case PathKind::Other:
      break;
  }
  // Reached for Other, and for a value outside the enum.
  return "something that cannot be looked at";
}

}  // namespace engine
