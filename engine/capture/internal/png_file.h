#pragma once

#include <string>

#include "engine/core/rgba_image.h"

namespace engine {

// Writes the image as an 8-bit RGBA PNG. False, with `error` set, when the image is malformed or the
// file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image, std::string* error = nullptr);

}  // namespace engine
