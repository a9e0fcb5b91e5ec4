#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace scenes {

// A small space scene for the vehicle framework: a pilot on a dock beside a fighter (W S A D walk, Left
// Shift runs, Space jumps), which the pilot boards (F), flies (the mouse or W S A D, Q E to roll, Z and X
// for the throttle, J K R V to strafe, Tab to boost, or the touch controls the "TOUCH CONTROLS" button
// brings up), sets down on the dock and lifts off with L, and leaves again; the fighter's two guns change
// with [ and ] or 1 and 2 and fire with Space, at a shielded sentry over the lane that fires back, and at
// a wave of raiders that warps in once the fighter flies out past it; C lists every control.
inline constexpr const char* kSpaceFlightTestScene = "SpaceFlightTest";
void buildSpaceFlightTest(engine::Scene& scene);
void registerSpaceFlightTest(engine::SceneRegistry& registry);

}  // namespace scenes
