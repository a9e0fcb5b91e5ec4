/*
 * Builds the pieces the space level adds to objects it already has: a cloak for a ship, the trip
 * through a gate's horizon, the objectives banner and an enemy mothership. The builders attach
 * components, wire them to one another through handles and return those handles, so that the
 * caller can go on adjusting what was built. The sounds they need are looked up by name across the
 * scene and made only when absent, under one shared group.
 */
#include "scenes/space/space_level_kit.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/extras/objectives_banner.h"
#include "game/shared/shader_names.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/health_recharger.h"
#include "game/space/level/disable_collider_space.h"
#include "game/space/level/invisibility_cloak.h"
#include "game/space/level/shooting_ai_pyrmoth.h"
#include "game/space/level/trigger_space.h"
#include "scenes/kit/extras_kit.h"
#include "scenes/kit/gate_world_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/travel_kit.h"

namespace scenes::space {

namespace {
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kHullColour{0.92f, 0.58f, 0.22f, 1.0f};
constexpr Vec4 kCloakColour{0.45f, 0.75f, 1.0f, 0.35f};  // see-through; the tint darkens r, g and b
constexpr Vec4 kMothershipColour{0.5f, 0.12f, 0.1f, 1.0f};
// The drawn box, the collider and the walker settings are all taken from this, so a change here
// resizes the three together.
constexpr Vec3 kMothershipHull{120.0f, 30.0f, 260.0f};
// Slower than a fighter: one that keeps flying leaves it behind, one that keeps still it runs down.
constexpr float kMothershipSpeed = 25.0f;  // units a second
constexpr float kMothershipTurn = 30.0f;   // degrees a second
// Length of the cloak's sound, not of the time a ship stays cloaked.
constexpr float kCloakSeconds = 2.0f;
constexpr float kMusicSeconds = 120.0f;
constexpr float kShotSeconds = 1.0f;

engine::SceneObject& sounds(engine::Scene& scene) {
  if (engine::SceneObject* existing = scene.findAny("Sounds")) return *existing;
  return kit::group(scene, "Sounds");
}

// A sound the scene may already have from another kit.
void soundOnce(engine::Scene& scene, const std::string& name, float seconds, bool loop = false) {
  // The first object of that name wins: a later call with another length or loop flag changes
  // nothing.
  if (scene.findAny(name) == nullptr) kit::sound(scene, name, &sounds(scene), seconds, loop);
}

// T is deduced from the argument; name it, as in handleOf<engine::Collider>(volume), to get a
// handle to a base class.
template <class T>
engine::Handle<T> handleOf(T& component) {
  return engine::Handle<T>(&component);
}
}  // namespace

// Puts two boxes of the same size at the ship's centre, one for each state, and hands both to the
// cloak component. Parts of the ship that should belong to the uncloaked look have to be moved
// under the normal box by the caller.
ShipCloak shipCloak(engine::Scene& scene, engine::SceneObject& ship, Vec3 size) {
  engine::SceneObject& normal = kit::shape(scene, "ShipGeometry", &ship, Vec3(0.0f), engine::ShapeKind::Box,
                                           size, "Materials\\ShipHull", kHullColour);
  engine::SceneObject& cloaked = kit::shape(scene, "ShipCloaked", &ship, Vec3(0.0f), engine::ShapeKind::Box,
                                            size, "Materials\\Cloak", kCloakColour);
  // Path and colour repeat those of the cloaked box above; keep them in step, since this handle is
  // the one the cloak component gets.
  const engine::Handle<engine::Material> cloakMaterial =
      kit::material(scene, "Materials\\Cloak", kCloakColour);
  // At full tint until the first fade writes it.
  cloakMaterial->properties().setColour(game::kTintProperty, engine::Vec4(1.0f, 1.0f, 1.0f, kCloakColour.a));
  auto& cloak = ship.addComponent<game::Invisibility_Cloak>();
  cloak.characterGeometry = normal.handle();
  cloak.characterCloaked = cloaked.handle();
  cloak.cloakMaterial = cloakMaterial;
  cloak.cloakColor = kCloakColour;  // the fades write r, g and b: the alpha keeps it see-through

  // On a child of its own, so that looking up the ship's own Damageable still finds the hull and
  // not this store.
  engine::SceneObject& store = kit::group(scene, "CloakEnergy", &ship);
  auto& energy = store.addComponent<game::zeltra::Damageable>();
  energy.damageableID = "CloakEnergy";
  // Capacity, starting and current value are equal, so the store is full as soon as it is built.
  energy.healthCapacity = kCloakEnergy;
  energy.startingHealth = kCloakEnergy;
  energy.currentHealth = kCloakEnergy;
  // The space level switches off the rechargers under the ship before it adds the cloak, which is
  // why this one stays on; calling the two the other way round would disable it too.
  auto& recharger = store.addComponent<game::zeltra::HealthRecharger>();
  recharger.damageable = handleOf(energy);
  recharger.healthRechargeRate = kCloakRechargeRate;
  recharger.damageRechargePause = kCloakRechargePause;
  soundOnce(scene, "glimskiffcloak2", kCloakSeconds);
  return {normal.handle(),  cloaked.handle(),    cloakMaterial,
          handleOf(energy), handleOf(recharger), handleOf(cloak)};
}

// Expects a horizon object that already stands in its gate, and gives it the trigger volume, the
// trip and the collider switch together.
HorizonTrip horizonTrip(engine::Scene& scene, engine::SceneObject& horizon, Vec3 size) {
  auto& volume = horizon.addComponent<engine::BoxCollider>(size);
  volume.setTrigger(true);
  volume.setEnabled(false);  // the switch opens it with the gate
  const kit::TravelScreen screen = kit::travelScreen(scene);
  auto& trigger = horizon.addComponent<game::TriggerSpace>();
  trigger.Video = handleOf(screen.video);
  trigger.clips = kit::travelClips(scene);
  if (auto* skip = screen.skipButton.getComponent<engine::Button>()) {
    // The handler holds a handle, not a pointer, so a click after the trigger is gone does
    // nothing.
    skip->addClickHandler([t = handleOf(trigger)] {
      if (game::TriggerSpace* p = t.get()) p->SkipVideoOnButton();
    });
  }
  auto& collider = horizon.addComponent<game::DisableColliderSpace>();
  return {handleOf(trigger), handleOf(collider), handleOf<engine::Collider>(volume), handleOf(screen.video),
          screen.skipButton.handle()};
}

ObjectiveBanner objectiveBanner(engine::Scene& scene, engine::SceneObject& ui) {
  engine::SceneObject& banner = kit::objectivesBanner(scene, ui);
  kit::showByAnimator(&banner, false);
  auto& objectif = banner.addComponent<game::ObjectifWayringSpace>();
  return {banner.handle(), handleOf(objectif)};
}

// The hull is centred on `at`, so at 30 units high it reaches 15 above and 15 below the point its
// agent moves from. The walkable surface therefore has to lie at the height of `at`, as the top of
// the level's lane does.
Mothership mothership(engine::Scene& scene, std::string name, engine::SceneObject* parent, Vec3 at,
                      int playerLayer) {
  engine::SceneObject& ship = kit::group(scene, std::move(name), parent, at);
  kit::shape(scene, "PyrmothHull", &ship, Vec3(0.0f), engine::ShapeKind::Box, kMothershipHull,
             "Materials\\Pyrmoth", kMothershipColour);
  kit::boxCollider(ship, kMothershipHull);
  // Moved by its agent, not by forces; and a body of its own keeps its hull out of the walkable surface.
  auto& body = ship.addComponent<engine::Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);
  auto& agent = ship.addComponent<engine::NavAgent>();
  agent.speed = kMothershipSpeed;
  agent.angularSpeed = kMothershipTurn;
  agent.updateRotation = false;  // the pursuit faces the player's ship itself
  auto& behaviour = ship.addComponent<game::ShootingAiPyrmoth>();
  // The behaviour takes a layer mask, so the layer's index is turned into its bit first.
  behaviour.whatIsPlayer = engine::layerBit(playerLayer);
  soundOnce(scene, "Music6", kMusicSeconds, true);
  soundOnce(scene, "KorvashImpact", kShotSeconds);
  soundOnce(scene, "KorvashTir", kShotSeconds);
  soundOnce(scene, "KorvashCharge", kShotSeconds);
  return {ship.handle(), handleOf(agent), handleOf(behaviour)};
}

// Half the hull's width, 60, and its full height, 30. The area the ship moves over is given these
// same settings, so that its surface suits this hull.
engine::NavBuildSettings mothershipWalker() {
  return engine::NavBuildSettings::forWalkers(0.5f * kMothershipHull.x, kMothershipHull.y);
}

}  // namespace scenes::space
