#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace scenes {

// A small space scene for the vehicle framework: a pilot on a dock beside a fighter, which the pilot
// boards (F), flies (W S A D Q E, Z and X for the throttle, Tab to boost) and leaves again; the fighter's
// two guns change with [ and ] or 1 and 2 and fire with Space, at a shielded sentry over the lane that
// fires back; C lists every control.
inline constexpr const char* kSpaceFlightTestScene = "SpaceFlightTest";
void buildSpaceFlightTest(engine::Scene& scene);
void registerSpaceFlightTest(engine::SceneRegistry& registry);

}  // namespace scenes
