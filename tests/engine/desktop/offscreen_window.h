#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/capture/screen_capture.h"
#include "engine/core/rgba_image.h"
#include "engine/desktop/desktop_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace engine::testing {

// A hidden window of `width` x `height` on SDL's offscreen driver, added to `engine` with a screen
// capture reading it; null (with `error` set) where this machine has no offscreen GL, for the test to skip.
inline ScreenCapture* openOffscreenWindow(Engine& engine, int width, int height, std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  installInput(engine);
  WindowSettings settings;
  settings.width = width;
  settings.height = height;
  settings.visible = false;
  auto window = DesktopWindow::open(engine, settings, error);
  if (!window) return nullptr;
  DesktopWindow& opened = engine.addSystem(std::move(window));
  ScreenCapture& capture = engine.addSystem(std::make_unique<ScreenCapture>(1, 1));
  opened.attachCapture(capture);
  return &capture;
}

struct ScreenPixel {
  int r, g, b;
  bool operator==(const ScreenPixel&) const = default;
};

// The colour of a captured picture at a screen point in pixels, y up.
inline ScreenPixel pixelAt(const RgbaImage& picture, Vec2 screen) {
  const int x = static_cast<int>(screen.x);
  const int row = picture.height - 1 - static_cast<int>(screen.y);
  const std::uint8_t* p = &picture.pixels[static_cast<std::size_t>(row * picture.width + x) * 4];
  return {p[0], p[1], p[2]};
}

}  // namespace engine::testing
