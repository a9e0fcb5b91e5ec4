#include "engine/capture/internal/png_file.h"

// The implementation comes from the system's libstb, which already provides the writer's symbols.
#include <stb/stb_image_write.h>

namespace engine {

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
  if (!image.valid()) {
    if (error != nullptr) *error = "the image has no pixels or a wrong size";
    return false;
  }
  const int ok =
      stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
  if (ok == 0 && error != nullptr) *error = "the file could not be written";
  return ok != 0;
}

}  // namespace engine
