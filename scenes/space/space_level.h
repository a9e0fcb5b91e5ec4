#pragma once

namespace engine {
class Scene;
class SceneRegistry;
}  // namespace engine

namespace scenes {

// The space level "Holbry_SpaceCombat": the player's fighter "PlayerVehicle" among enemy capital ships,
// fighters and a mothership, with the ring gate home floating ahead. Flown as the space-flight test's
// fighter is (mouse or W S A D, Q E roll, Z X throttle, Tab boost, Space fires, or the touch controls);
// G dials the gate by itself and closes it again, I cloaks and decloaks the ship, C lists the controls.
void buildSpaceLevel(engine::Scene& scene);
// Puts the level in place of the shell its scene name was registered with.
void registerSpaceLevel(engine::SceneRegistry& registry);

}  // namespace scenes
