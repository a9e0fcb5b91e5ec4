#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels as 8-bit red, green, blue, alpha, rows from the top of the picture down.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4

  static RgbaImage filled(int width, int height, std::uint32_t rgba) {
    RgbaImage image{width, height, {}};
    const std::size_t count = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 0;
    image.pixels.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      image.pixels[i * 4 + 0] = static_cast<std::uint8_t>(rgba >> 24);
      image.pixels[i * 4 + 1] = static_cast<std::uint8_t>(rgba >> 16);
      image.pixels[i * 4 + 2] = static_cast<std::uint8_t>(rgba >> 8);
      image.pixels[i * 4 + 3] = static_cast<std::uint8_t>(rgba);
    }
    return image;
  }
  bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
  }
};

}  // namespace engine
