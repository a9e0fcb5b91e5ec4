#pragma once

#include <SDL.h>

#include <string>

#include "engine/capture/screen_capture.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/window/desktop_window.h"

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

}  // namespace engine::testing
