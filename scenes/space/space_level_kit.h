#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/video/video_player.h"

namespace game {
class Invisibility_Cloak;
class ObjectifWayringSpace;
class ShootingAiPyrmoth;
class TriggerSpace;
class DisableColliderSpace;
namespace zeltra {
class Damageable;
class HealthRecharger;
}  // namespace zeltra
}  // namespace game

// The space level's companions of its gate, each put together where the level's builder says: the
// ship's cloak, the horizon's trip home, the objective banner and the enemy mothership.
namespace scenes::space {

inline constexpr float kCloakEnergy = 100.0f;       // seconds of cloak: this over 30
inline constexpr float kCloakRechargeRate = 10.0f;  // energy a second once the pause is over
inline constexpr float kCloakRechargePause = 3.0f;  // seconds after the cloak went off

struct ShipCloak {
  engine::Handle<engine::SceneObject> normal;   // "ShipGeometry"
  engine::Handle<engine::SceneObject> cloaked;  // "ShipCloaked", hidden until the cloak is on
  engine::Handle<engine::Material> cloakMaterial;
  engine::Handle<game::zeltra::Damageable> energy;  // on "CloakEnergy", with its recharger
  engine::Handle<game::zeltra::HealthRecharger> recharger;
  engine::Handle<game::Invisibility_Cloak> cloak;
};
// The cloak on `ship`: its normal model and a see-through cloaked twin of `size` (both children of the
// ship), the cloak material "Materials\Cloak" with its "_Tint", the cloak component, the energy with
// its health recharger, and the sound "glimskiffcloak2" under "Sounds" unless the scene has one.
ShipCloak shipCloak(engine::Scene& scene, engine::SceneObject& ship, engine::Vec3 size);

struct HorizonTrip {
  engine::Handle<game::TriggerSpace> trigger;
  engine::Handle<game::DisableColliderSpace> collider;
  engine::Handle<engine::Collider> volume;
  engine::Handle<engine::VideoPlayer> video;       // "Video"
  engine::Handle<engine::SceneObject> skipButton;  // "PanelButton", on a canvas of its own
};
// The trip home through the horizon, on `horizon` (the caller's trigger object): a trigger volume of
// `size` (off until the gate opens), the horizon trigger with its video player and six travel clips, a
// skip button on a canvas "TravelCanvas" over the HUD, and the collider switch.
HorizonTrip horizonTrip(engine::Scene& scene, engine::SceneObject& horizon, engine::Vec3 size);

struct ObjectiveBanner {
  engine::Handle<engine::SceneObject> banner;  // "Style 2" with "ObjectifTitle" and "ObjectifText"
  engine::Handle<game::ObjectifWayringSpace> objectif;
};
// The objective banner in the top-left corner of `ui`, shown by its animator's "Afficher" through
// "Fade-in", and the component that shows it once a visit.
ObjectiveBanner objectiveBanner(engine::Scene& scene, engine::SceneObject& ui);

struct Mothership {
  engine::Handle<engine::SceneObject> ship;
  engine::Handle<engine::NavAgent> agent;
  engine::Handle<game::ShootingAiPyrmoth> behaviour;
};
// An enemy mothership `name` at `at` under `parent` (none: the scene's root): a hull with its collider,
// a navigation agent and the pursuit behaviour, which senses the player's ship on `playerLayer`; the
// sounds "Music6", "KorvashImpact", "KorvashTir" and "KorvashCharge" under "Sounds" unless the scene
// has them. The surface it moves on is the caller's.
Mothership mothership(engine::Scene& scene, std::string name, engine::SceneObject* parent, engine::Vec3 at,
                      int playerLayer);
// What a mothership walks as, for the surface it moves on: as wide and as tall as its hull, on cells as
// wide as half its hull, since nothing it meets there is smaller.
engine::NavBuildSettings mothershipWalker();

}  // namespace scenes::space
