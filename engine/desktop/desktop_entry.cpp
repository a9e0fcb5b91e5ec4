#include <SDL.h>

#include "engine/desktop/desktop_window.h"
#include "engine/desktop/sdl_mixer_backend.h"
#include "engine/window/window.h"

namespace {

class SdlDesktop final : public engine::Desktop {
 public:
  // The program answers SIGINT and SIGTERM itself, in every kind of run. SDL's own handlers would turn
  // them into a quit event that only a window's event loop reads, and a script never does. The hint is
  // set before SDL starts anything, the window and the mixer both coming through here.
  SdlDesktop() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
  std::unique_ptr<engine::Window> openWindow(engine::Engine& engine, const engine::WindowSettings& settings,
                                             std::string& error) const override {
    return engine::DesktopWindow::open(engine, settings, error);
  }
  std::unique_ptr<engine::AudioBackend> openMixer(engine::Log& log) const override {
    return std::make_unique<engine::SdlMixerBackend>(log);
  }
};

}  // namespace

extern "C" const engine::Desktop* wayringDesktop() {
  static const SdlDesktop desktop;
  return &desktop;
}
