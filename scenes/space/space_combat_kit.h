#pragma once

#include "engine/core/math.h"
#include "engine/scene/scene.h"

// The space test scene's weapons and damage: the fighter's guns, hull and shield, a sentry to shoot at,
// and stand-ins for the shield shader and the combat HUD until those are built.
namespace scenes::space {

// Every shot flies on this layer, which collides with nothing: a shot finds what it hits by its own
// sweep, and a body that bumped into things would push its own ship about.
inline constexpr int kShotLayer = 20;

// Gives the fighter's two gun modules their triggerables, weapons and launchers (both on trigger 0), and
// the fighter a hull, a shield bubble and the screen flash (on `hud`) that shows when it is hit.
void armFighter(engine::Scene& scene, engine::SceneObject& ship, engine::SceneObject& hud);

// A shielded sentry at `at` whose turret fires bursts at `target` while it is within range with a pilot
// aboard. Destroyed, it blows apart and is back a few seconds later.
engine::SceneObject& sentry(engine::Scene& scene, engine::Vec3 at, engine::SceneObject& target);

// The fighter's shield and hull, and the sentry's, as lines of the HUD.
void combatReadout(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& ship,
                   engine::SceneObject& sentry);

}  // namespace scenes::space
