#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The older standalone gate's own scene: its gate with a second burst and lamp chevrons, the console,
// the options panel without a tutorial page, and the player at the one start point.
inline constexpr const char* kStandaloneGateScene = "WayringStandalone";
void buildStandaloneGate(engine::Scene& scene);

}  // namespace scenes
