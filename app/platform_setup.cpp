#include "app/platform_setup.h"

#include "app/options.h"
#include "engine/engine.h"
#include "engine/ui/ui_service.h"

namespace app {

void installPlatform(engine::Engine& engine, const Options& /*options*/) {
  // Input first, then the UI, so that pointer events reach buttons in the frame's input phase.
  engine::installUi(engine);
}

}  // namespace app
