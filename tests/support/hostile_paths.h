#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace engine::testing {

// Things that stand where a program expects a file of its own, made in a test's folder as a careless or
// hostile user would make them.

inline void makePipe(const std::filesystem::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

// A copy of the null device: writes vanish, reads end at once. Only root may make one, so the caller
// skips when this says no.
inline bool makeNullDevice(const std::filesystem::path& path) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline void makeBrokenLink(const std::filesystem::path& path) {
  std::filesystem::create_symlink(path.parent_path() / "nowhere" / "settings.db", path);
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything under a folder, by path relative to it: an ordinary file by its size and a hash of its
// bytes (short enough to read in a failure), anything else by its kind, so that two listings are equal
// only when nothing was made, moved, renamed or written.
using Listing = std::map<std::string, std::string>;

inline std::string fingerprint(const std::string& bytes) {
  return "file of " + std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes));
}

inline Listing listFolder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  Listing listing;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Lexically: the name itself, whatever a link of that name leads to (or round to).
    const std::string name = entry.path().lexically_relative(folder).string();
    const fs::file_status status = entry.symlink_status();
    switch (status.type()) {
      case fs::file_type::regular:
        listing[name] = fingerprint(readBytes(entry.path()));
        break;
      case fs::file_type::directory:
        listing[name] = "folder";
        break;
      case fs::file_type::fifo:
        listing[name] = "pipe";
        break;
      case fs::file_type::character:
        listing[name] = "device";
        break;
      case fs::file_type::symlink:
        listing[name] = "link:" + fs::read_symlink(entry.path()).string();
        break;
      default:
        listing[name] = "other";
        break;
    }
  }
  return listing;
}

// In a child process: becomes a user who owns none of the test's files (nobody, when the test runs as
// root, for whom permission bits mean nothing). False when it could not.
inline bool dropPrivileges() {
  constexpr uid_t kNobody = 65534;
  return ::geteuid() != 0 ||
         (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
}

// Whether a name in a listing is `pattern`, where one '*' in it stands for any run of bytes (the time a
// set-aside name carries).
inline bool matchesName(std::string_view name, std::string_view pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  return name.size() >= pattern.size() - 1 && name.starts_with(pattern.substr(0, star)) &&
         name.ends_with(pattern.substr(star + 1));
}

// Runs `body` in a child process as that user and gives its exit code; -1 when it died.
inline int runUnprivileged(const std::function<int()>& body) {
  constexpr int kCannotDrop = 120;
  const pid_t child = ::fork();
  if (child == 0) {
    if (!dropPrivileges()) ::_exit(kCannotDrop);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace engine::testing
