#include "app/platform_setup.h"

#include "app/options.h"
#include "engine/audio/media_setup.h"
#include "engine/engine.h"
#include "engine/navigation/install.h"
#include "engine/physics/install.h"
#include "engine/ui/ui_service.h"

namespace app {

void installPlatform(engine::Engine& engine, const Options& /*options*/) {
  // Input first, then the UI, so that pointer events reach buttons in the frame's input phase.
  engine::installUi(engine);
  engine::installPhysics(engine);
  engine::installNavigation(engine);
  // There is no window yet: every run is headless, with silent audio and videos ended by game time.
  engine::installMedia(engine, /*headless=*/true);
}

}  // namespace app
