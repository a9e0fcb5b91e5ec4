#include "app/platform_setup.h"

#include "app/options.h"
#include "engine/capture/screen_capture.h"
#include "engine/engine.h"
#include "engine/media_setup.h"
#include "engine/navigation/install.h"
#include "engine/physics/install.h"
#include "engine/ui/ui_service.h"
#include "engine/video/clip_maker.h"
#include "engine/video/video_system.h"
#include "engine/window/window.h"
#include "game/space/level/space_level_seam.h"

namespace app {

namespace {

engine::Window* openWindow(engine::Engine& engine, const Options& options) {
  const Display display = options.display;
  if (display == Display::Headless) return nullptr;
  engine::WindowSettings settings;
  settings.visible = display == Display::Window;
  settings.offscreen = display == Display::Hidden;
  if (options.windowSize) {
    settings.width = options.windowSize->width;
    settings.height = options.windowSize->height;
  }
  std::string error;
  const engine::Desktop* desktop = engine::desktop(&error);
  std::unique_ptr<engine::Window> window =
      desktop != nullptr ? desktop->openWindow(engine, settings, error) : nullptr;
  if (!window) {
    engine.log().error("cannot open the window (" + error + "), running headless");
    return nullptr;
  }
  // A hidden window is only a camera for the screenshot: it draws the frame the picture is taken of.
  window->setDrawsEveryFrame(settings.visible);
  return &engine.addSystem(std::move(window));
}

}  // namespace

void installPlatform(engine::Engine& engine, const Options& options) {
  // Input first, then the UI, so that pointer events reach buttons in the frame's input phase.
  engine::installUi(engine);
  engine::installPhysics(engine);
  engine::installNavigation(engine);
  // The window draws at the frame's end before the screen capture, which comes with the media.
  engine::Window* window = openWindow(engine, options);
  // Sound and video pictures are for someone at the window; a hidden one is only a camera.
  const bool watched = window != nullptr && options.display == Display::Window;
  engine::installMedia(engine, /*headless=*/!watched);
  // Only someone at the window sees the travel clips, so only then are they made on this machine.
  if (watched) engine.system<engine::VideoSystem>()->setMadeClipFolder(engine::defaultClipFolder().string());
  if (window != nullptr) window->attachCapture(*engine.system<engine::ScreenCapture>());
  // The space framework's components ask after their level through this seam, in every scene.
  game::installSpaceLevelSeam(engine);
}

}  // namespace app
