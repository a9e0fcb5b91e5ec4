#include "app/platform_setup.h"

#include "app/options.h"
#include "engine/engine.h"

namespace app {

void installPlatform(engine::Engine& /*engine*/, const Options& /*options*/) {}

}  // namespace app
