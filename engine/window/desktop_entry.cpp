/*
 * Provides the SDL desktop through one C-linkage function, whose unmangled name lets it be looked
 * up in a loaded module or linked in directly. The shared object it returns holds no state, and
 * the caller owns what it opens.
 */
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/window/desktop_window.h"
#include "engine/window/window.h"

namespace {

class SdlDesktop final : public engine::Desktop {
 public:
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
