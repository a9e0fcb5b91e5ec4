#pragma once

namespace engine {
class Engine;
}

namespace app {

struct Options;

// Adds the platform services (physics, input, audio, UI, the window) to the engine, in frame order, and
// the space level's seam in the space framework.
void installPlatform(engine::Engine& engine, const Options& options);

}  // namespace app
