/*
 * Sets a store's files aside under names found free: moveAside renames, copyAside duplicates. Both
 * ask targetFor for the new name, which first checks that the source is an ordinary file and then
 * has freeName try names built from a tag and the local time. A failure comes back as an empty
 * path with the reason in the error string. longestSetAsideAddition must keep matching the names
 * freeName builds.
 */
#include "engine/settings/internal/store_files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/file_descriptor.h"
#include "engine/core/path_kind.h"
#include "engine/core/quoted.h"

namespace engine {
namespace {

constexpr std::string_view kTimestampFormat = "%Y%m%d-%H%M%S";
constexpr std::size_t kTimestampLength = 15;  // YYYYMMDD-HHMMSS
// A file set aside takes the first free name of this many for the same second.
constexpr int kNamesPerSecond = 100;
constexpr std::string_view kLastAttempt = "-100";
static_assert(kNamesPerSecond == 100, "kLastAttempt spells the last attempt");
constexpr std::size_t kCopyChunk = 64 * 1024;

std::string_view tagOf(SetAside why) {
  switch (why) {
    case SetAside::kUnusable:
      return ".corrupt-";
    case SetAside::kForeign:
      return ".foreign-";
    case SetAside::kDamaged:
      return ".damaged-";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new reason lacks its tag.
  return ".corrupt-";
}

// This is local time, so the same text can come round again when clocks go back; the numbered
// attempts in freeName cover that too.
std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), kTimestampFormat.data(), &local);
  return text.data();
}

std::filesystem::path withSuffix(std::filesystem::path file, std::string_view suffix) {
  file += suffix;
  return file;
}

// A name next to the file that neither it nor any of the companions SQLite would give it would overwrite.
std::filesystem::path freeName(const std::filesystem::path& file, SetAside why) {
  const std::string base = std::string(tagOf(why)) + timestamp();
  for (int attempt = 1; attempt <= kNamesPerSecond; ++attempt) {
    const auto candidate = withSuffix(file, attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
    const bool taken = present(candidate) || std::any_of(kCompanions.begin(), kCompanions.end(), [&](auto c) {
                         return present(companionOf(candidate, c));
                       });
    if (!taken) return candidate;
  }
  // All hundred names are taken; targetFor turns the empty path into an error.
  return {};
}

// Looked at again just before anything is done to it: only an ordinary file is ever moved or copied.
std::filesystem::path targetFor(const std::filesystem::path& file, SetAside why, std::string& error) {
  if (const PathKind kind = pathKind(file); kind != PathKind::OrdinaryFile) {
    error = fmt::format("it was left as it is, being {} by now", describe(kind));
    return {};
  }
  auto target = freeName(file, why);
  if (target.empty()) error = "no free name to set it aside under";
  return target;
}

// The whole of `from` into the new file `to`, made durable; false with errno set when it is not.
bool copyBytes(int from, int to) {
  std::vector<char> buffer(kCopyChunk);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    // End of input. Only a successful fsync counts as success, so a true result means the bytes
    // were flushed and not just handed to the system.
    if (got == 0) return ::fsync(to) == 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked: if 40000 of 65536 go out, the next call starts at
    // 40000 and asks for the other 25536.
    for (ssize_t written = 0; written < got;) {
      const ssize_t now = ::write(to, buffer.data() + written, static_cast<std::size_t>(got - written));
      if (now < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      written += now;
    }
  }
}

}  // namespace

std::filesystem::path companionOf(const std::filesystem::path& file, const Companion& companion) {
  return withSuffix(file, companion.suffix);
}

bool present(const std::filesystem::path& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself; status would follow it and report a dangling link as
  // not found.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool holdsBytes(const std::filesystem::path& file) {
  std::error_code error;
  // On failure file_size returns the largest possible value, which passes the test for more than
  // zero, so the error has to be checked after it.
  return pathKind(file) == PathKind::OrdinaryFile && std::filesystem::file_size(file, error) > 0 && !error;
}

std::string companionProblem(const std::filesystem::path& file) {
  for (const Companion& companion : kCompanions) {
    const auto path = companionOf(file, companion);
    if (const PathKind kind = pathKind(path); !mayHoldFile(kind)) {
      return fmt::format("its {} {} is {}, not an ordinary file", companion.what,
                         engine::quoted(path.string()), describe(kind));
    }
  }
  return {};
}

std::size_t longestSetAsideAddition() {
  std::size_t longestTag = 0;
  for (SetAside why : {SetAside::kUnusable, SetAside::kForeign, SetAside::kDamaged}) {
    longestTag = std::max(longestTag, tagOf(why).size());
  }
  std::size_t longestSuffix = 0;
  for (const Companion& companion : kCompanions)
    longestSuffix = std::max(longestSuffix, companion.suffix.size());
  // The longest case is a journal set aside on the last attempt: 8 bytes for its suffix, 9 for the
  // tag, 15 for the time and 4 for the number, 36 in all.
  return longestSuffix + longestTag + kTimestampLength + kLastAttempt.size();
}

std::filesystem::path moveAside(const std::filesystem::path& file, SetAside why, std::string& error) {
  auto target = targetFor(file, why, error);
  if (target.empty()) return {};
  std::error_code code;
  // A rename on POSIX replaces an existing target without asking, which is why a free name is
  // looked for first. The target is in the same folder, so no bytes are copied.
  std::filesystem::rename(file, target, code);
  if (code) {
    error = fmt::format("it could not be moved aside: {}", code.message());
    return {};
  }
  return target;
}

std::filesystem::path copyAside(const std::filesystem::path& file, SetAside why, std::string& error) {
  auto target = targetFor(file, why, error);
  if (target.empty()) return {};
  const FileDescriptor from(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (!from.isOpen() || ::fstat(from.get(), &status) != 0) {
    error = fmt::format("it could not be read to copy it: {}", std::strerror(errno));
    return {};
  }
  // O_EXCL makes this fail if something has taken the name since freeName looked, instead of
  // writing over it. The mask passes on only the ordinary permission bits.
  FileDescriptor to(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777));
  if (!to.isOpen()) {
    error = fmt::format("no copy of it could be made: {}", std::strerror(errno));
    return {};
  }
  const bool copied = copyBytes(from.get(), to.get());
  // Kept before the close, which may change errno. The close comes first in the test below so that
  // it runs even after a failed copy, and its own failure also discards the copy.
  const int copyErrno = errno;
  if (!to.close() || !copied) {
    error = fmt::format("no copy of it could be made: {}", std::strerror(copied ? errno : copyErrno));
    // What was made of the copy is only part of it, and the file itself is still there.
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
    return {};
  }
  return target;
}

}  // namespace engine
