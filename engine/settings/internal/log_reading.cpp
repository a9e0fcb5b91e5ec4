#include "engine/settings/internal/log_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/file_descriptor.h"

namespace engine {
namespace {

// The log's layout: a header of eight big-endian words (magic, format version, page size, checkpoint
// count, two salts, two checksum halves), then frames of a header of six words (page number, the
// database's size in pages after a commit or 0, the two salts, two checksum halves) and one page.
constexpr std::size_t kLogHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::size_t kSummedHeaderBytes = 24;  // the header's checksum covers what comes before it
constexpr std::size_t kSummedFrameHeaderBytes = 8;
constexpr std::size_t kSaltsOffset = 16;
constexpr std::size_t kFrameSaltsOffset = 8;
constexpr std::size_t kSaltsBytes = 8;
// The magic's low bit says whether the checksums read the bytes as big-endian words.
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;

constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::uint32_t kSmallestPage = 512;
constexpr std::uint32_t kLargestPage = 65536;
// Two bytes cannot hold the largest page size, which the database header writes as 1.
constexpr std::uint32_t kLargestPageAsWritten = 1;

using Byte = unsigned char;

std::uint32_t bigEndian(const Byte* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

std::uint32_t littleEndian(const Byte* bytes) {
  return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[1]} << 8 |
         bytes[0];
}

bool validPageSize(std::uint32_t size) {
  return size >= kSmallestPage && size <= kLargestPage && (size & (size - 1)) == 0;
}

// Both halves run on from every checksum before, over the whole log: one frame that fails breaks the
// chain for all that follow it.
struct Checksum {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  bool operator==(const Checksum&) const = default;

  // Adds `count` bytes (a multiple of eight) as pairs of words.
  void add(const Byte* bytes, std::size_t count, bool bigEndianWords) {
    const auto word = bigEndianWords ? bigEndian : littleEndian;
    for (std::size_t i = 0; i + 8 <= count; i += 8) {
      first += word(bytes + i) + second;
      second += word(bytes + i + 4) + first;
    }
  }
};

Checksum storedChecksum(const Byte* words) {
  return {bigEndian(words), bigEndian(words + 4)};
}

// A file read by offset, which the reading walks frame by frame.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

  bool isOpen() const { return fd_.isOpen(); }
  std::optional<std::uint64_t> size() const {
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
  }
  // All `count` bytes at `offset`, or false.
  bool read(std::uint64_t offset, Byte* into, std::size_t count) const {
    std::size_t got = 0;
    while (got < count) {
      const ssize_t now = ::pread(fd_.get(), into + got, count - got, static_cast<off_t>(offset + got));
      if (now <= 0) return false;
      got += static_cast<std::size_t>(now);
    }
    return true;
  }

 private:
  FileDescriptor fd_;
};

}  // namespace

std::optional<std::uint32_t> databasePageSize(const std::filesystem::path& database) {
  const ReadOnlyFile file(database);
  std::array<Byte, kPageSizeOffset + 2> header{};
  if (!file.isOpen() || !file.read(0, header.data(), header.size())) return std::nullopt;
  if (std::memcmp(header.data(), kDatabaseMagic.data(), kDatabaseMagic.size()) != 0) return std::nullopt;
  const std::uint32_t written = std::uint32_t{header[kPageSizeOffset]} << 8 | header[kPageSizeOffset + 1];
  const std::uint32_t size = written == kLargestPageAsWritten ? kLargestPage : written;
  if (!validPageSize(size)) return std::nullopt;
  return size;
}

std::optional<LogReading> readLog(const std::filesystem::path& log, std::uint32_t pageSize) {
  const ReadOnlyFile file(log);
  if (!file.isOpen()) return std::nullopt;
  const std::optional<std::uint64_t> size = file.size();
  if (!size) return std::nullopt;
  LogReading reading;
  std::array<Byte, kLogHeaderBytes> header{};
  if (*size < kLogHeaderBytes) return reading;
  if (!file.read(0, header.data(), header.size())) return std::nullopt;

  const std::uint32_t magic = bigEndian(header.data());
  const bool bigEndianWords = (magic & 1u) != 0;
  const std::uint32_t logPageSize = bigEndian(header.data() + 8);
  Checksum sum;
  sum.add(header.data(), kSummedHeaderBytes, bigEndianWords);
  const bool headerHolds = (magic & ~1u) == kLogMagic && bigEndian(header.data() + 4) == kLogVersion &&
                           validPageSize(logPageSize) &&
                           sum == storedChecksum(header.data() + kSummedHeaderBytes);
  const auto wholeFrames = [&](std::uint32_t page) {
    return static_cast<std::size_t>((*size - kLogHeaderBytes) / (kFrameHeaderBytes + page));
  };
  if (!headerHolds) {
    // Nothing in it is replayed; what it held is counted in the database's pages.
    reading.frames = validPageSize(pageSize) ? wholeFrames(pageSize) : 0;
    reading.notReplayed = reading.frames;
    return reading;
  }

  reading.pageSize = logPageSize;
  reading.frames = wholeFrames(logPageSize);
  std::vector<Byte> frame(kFrameHeaderBytes + logPageSize);
  bool failed = false;
  std::size_t ownCommitsEnd = 0;  // frames up to and including the last commit that carries the salts
  for (std::size_t i = 0; i < reading.frames; ++i) {
    const std::uint64_t offset = kLogHeaderBytes + i * frame.size();
    // Past a frame that fails only whether a commit of this log follows matters, which its header tells.
    if (!file.read(offset, frame.data(), failed ? kFrameHeaderBytes : frame.size())) return std::nullopt;
    const bool ownSalts =
        std::memcmp(frame.data() + kFrameSaltsOffset, header.data() + kSaltsOffset, kSaltsBytes) == 0;
    const bool commit = bigEndian(frame.data() + 4) != 0;
    if (!failed) {
      Checksum next = sum;
      next.add(frame.data(), kSummedFrameHeaderBytes, bigEndianWords);
      next.add(frame.data() + kFrameHeaderBytes, logPageSize, bigEndianWords);
      if (ownSalts && bigEndian(frame.data()) != 0 && next == storedChecksum(frame.data() + 16)) {
        sum = next;
        if (commit) reading.replayed = i + 1;
        continue;
      }
      failed = true;
    }
    // Frames with other salts are a log that was written over once its pages were in the database.
    if (ownSalts && commit) ownCommitsEnd = i + 1;
  }
  reading.notReplayed = ownCommitsEnd > reading.replayed ? ownCommitsEnd - reading.replayed : 0;
  return reading;
}

}  // namespace engine
