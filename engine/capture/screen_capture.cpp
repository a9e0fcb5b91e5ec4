/*
 * Takes the frame from the pixel source, or a plain filled image when that is missing or gives an
 * invalid one, and writes it as a PNG. Requests made during a frame wait in a queue for
 * onFrameEnd().
 */
#include "engine/capture/screen_capture.h"

#include <fmt/format.h>

#include "engine/capture/internal/png_file.h"

namespace engine {

void ScreenCapture::setScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

RgbaImage ScreenCapture::currentFrame() const {
  if (source_) {
    RgbaImage image = source_();
    if (image.valid()) return image;
  }
  return RgbaImage::filled(width_, height_, kClearColour);
}

bool ScreenCapture::captureTo(Engine& engine, const std::string& path) const {
  std::string error;
  if (writePng(path, currentFrame(), &error)) return true;
  engine.log().error(fmt::format("Screen capture \"{}\" failed: {}", path, error));
  return false;
}

void ScreenCapture::requestCapture(Engine& engine, std::string path) {
  if (!engine.inFrame()) {
    captureTo(engine, path);
    return;
  }
  pending_.push_back(std::move(path));
}

void ScreenCapture::onFrameEnd(Engine& engine) {
  // The queue is emptied before the writing starts, so each request is tried once, even if it
  // fails.
  for (const std::string& path : std::exchange(pending_, {})) captureTo(engine, path);
}

}  // namespace engine
