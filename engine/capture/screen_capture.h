#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/rgba_image.h"
#include "engine/engine.h"

namespace engine {

// Saves the frame on screen as a PNG. The window gives it a pixel source once it draws; until then (and
// headless) the frame is a cleared image of the screen size. A capture asked for during a frame is
// taken at that frame's end, after drawing, as the game expects of a screenshot.
class ScreenCapture : public EngineSystem {
 public:
  using PixelSource = std::function<RgbaImage()>;
  static constexpr std::uint32_t kClearColour = 0x000000ffu;  // opaque black

  ScreenCapture(int width, int height) : width_(width), height_(height) {}

  void setPixelSource(PixelSource source) { source_ = std::move(source); }
  void setScreenSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The current frame's pixels, now.
  RgbaImage currentFrame() const;
  // Writes the current frame now; false (logged) when the file cannot be written.
  bool captureTo(Engine& engine, const std::string& path) const;
  // Writes at the end of this frame (now, outside a frame).
  void requestCapture(Engine& engine, std::string path);

  void onFrameEnd(Engine& engine) override;

 private:
  int width_;
  int height_;
  PixelSource source_;
  std::vector<std::string> pending_;
};

}  // namespace engine
