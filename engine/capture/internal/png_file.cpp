#include "engine/capture/internal/png_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

// The implementation comes from the system's libstb, which already provides the writer's symbols.
#include <stb/stb_image_write.h>

#include "engine/core/file_descriptor.h"

namespace engine {
namespace {

// Writes all of `bytes` to a new or emptied file at `path`; the system's reason when it could not. The
// encoder's own file writer does not look at what writing and closing return, so a full disk left an
// empty file that passed for a picture: the file is written here, and a file this call made and could
// not fill goes again.
std::string writeWhole(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  const bool made = fd >= 0;
  if (!made && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  FileDescriptor file(fd);
  if (!file.isOpen()) return std::strerror(errno);
  int failure = 0;
  for (std::size_t written = 0; written < bytes.size() && failure == 0;) {
    const ssize_t now = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (now >= 0) {
      written += static_cast<std::size_t>(now);
    } else if (errno != EINTR) {
      failure = errno;
    }
  }
  if (!file.close() && failure == 0) failure = errno;
  if (failure == 0) return {};
  if (made) ::unlink(path.c_str());
  return std::strerror(failure);
}

}  // namespace

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
  const auto fail = [error](std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  if (!image.valid()) return fail("the image has no pixels or a wrong size");
  std::string encoded;
  const auto append = [](void* into, void* data, int size) {
    static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, image.pixels.data(),
                             image.width * 4) == 0) {
    return fail("the image could not be encoded");
  }
  if (std::string why = writeWhole(path, encoded); !why.empty()) {
    return fail("the file could not be written: " + why);
  }
  return true;
}

}  // namespace engine
