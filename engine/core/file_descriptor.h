#pragma once

#include <unistd.h>

#include <utility>

namespace engine {

// An open file of the system's, closed when this goes; -1 when none is open. close() says whether the
// last of a write made it, which a file closed in passing would not.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }

  bool isOpen() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // True when it closed cleanly, or was not open; errno says why not.
  bool close() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

}  // namespace engine
