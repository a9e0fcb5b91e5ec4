/*
 * Judges the paths of a run's files and reads its script. One shared routine finds what is wrong
 * with a file to be written, and a rule chosen by the caller says how much its folder must already
 * offer. The path checks only look and create nothing, so their answer holds for that moment
 * alone.
 */
#include "app/path_checks.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/core/file_descriptor.h"
#include "engine/core/path_kind.h"
#include "engine/core/quoted.h"
#include "engine/settings/sqlite_settings.h"

namespace app {

namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

// Ordered from lax to strict: the folder may be absent, it must exist, or it must exist and the
// file must be writable now.
enum class FolderRule { MayBeMade, MustExist, MustTakeTheFile };

// The folder a file goes in; "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Asks the system about the process's real user, without opening the file or changing it.
bool writable(const std::filesystem::path& path, int mode) {
  return ::access(path.c_str(), mode) == 0;
}

// What keeps `file` from being a file of ours, `what` naming it in the message ("the settings file").
std::string fileProblem(std::string_view what, const std::filesystem::path& file, FolderRule rule) {
  const std::string name = engine::quoted(file.string());
  // A path ending in a slash, such as "saves/", has no filename part.
  if (!file.has_filename()) return fmt::format("{} {} names a folder, not a file", what, name);
  const engine::PathKind kind = engine::pathKind(file);
  if (kind == engine::PathKind::NameTooLong) {
    return fmt::format("{} {} cannot be used: its name is too long for this system", what, name);
  }
  if (!engine::mayHoldFile(kind)) {
    return fmt::format("{} {} is {}, not an ordinary file", what, name, engine::describe(kind));
  }
  // With this rule the folder is never looked at, as it may still have to be created.
  if (rule == FolderRule::MayBeMade) return {};
  // An existing file answers for itself: overwriting it needs write permission on the file, not on
  // its folder.
  if (kind == engine::PathKind::OrdinaryFile) {
    if (rule == FolderRule::MustTakeTheFile && !writable(file, W_OK)) {
      return fmt::format("{} {} cannot be written", what, name);
    }
    return {};
  }
  const std::filesystem::path folder = folderOf(file);
  const std::string folderName = engine::quoted(folder.string());
  if (const engine::PathKind folderKind = engine::pathKind(folder); folderKind != engine::PathKind::Folder) {
    return folderKind == engine::PathKind::Absent
               ? fmt::format("the folder {} of {} {} does not exist", folderName, what, name)
               : fmt::format("the folder {} of {} {} is {}", folderName, what, name,
                             engine::describe(folderKind));
  }
  // Making a new entry in a folder takes both write and search permission on it.
  if (rule == FolderRule::MustTakeTheFile && !writable(folder, W_OK | X_OK)) {
    return fmt::format("the folder {} of {} {} cannot be written", folderName, what, name);
  }
  return {};
}

}  // namespace

std::string checkSettingsPath(const std::filesystem::path& file, bool given) {
  std::string problem =
      fileProblem("the settings file", file, given ? FolderRule::MustExist : FolderRule::MayBeMade);
  // The check of the name runs only once the path itself is acceptable, so at most one problem is
  // reported.
  return problem.empty() ? engine::settingsNameProblem(file) : problem;
}

std::string checkScreenshotPath(const std::filesystem::path& file) {
  return fileProblem("the screenshot", file, FolderRule::MustTakeTheFile);
}

ScriptText readScript(const std::filesystem::path& file) {
  ScriptText script;
  auto fail = [&](std::string_view why) {
    // Text read before a failure is dropped, so an error never comes with half a script.
    script.text.clear();
    script.error = fmt::format("cannot read the script {}: {}", engine::quoted(file.string()), why);
    return script;
  };
  // Folders open for reading and then fail to read; say so in words of our own.
  if (const engine::PathKind kind = engine::pathKind(file); kind == engine::PathKind::Folder) {
    return fail(fmt::format("it is {}", engine::describe(kind)));
  }
  // A pipe is read as it comes (`--script <(make-scenario)`); the size limit stops one that never ends.
  const engine::FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.isOpen()) return fail(std::strerror(errno));
  std::array<char, kReadChunk> buffer{};
  for (;;) {
    const ssize_t count = ::read(in.get(), buffer.data(), buffer.size());
    // Zero bytes means the end of the input; a short read does not, so the loop goes on until
    // then.
    if (count == 0) return script;
    if (count < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    // Tested before appending, so the text never grows past the limit; a script of exactly that
    // size is accepted.
    if (script.text.size() + static_cast<std::size_t>(count) > kMaxScriptBytes) {
      return fail(fmt::format("it is longer than {} bytes", kMaxScriptBytes));
    }
    script.text.append(buffer.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace app
