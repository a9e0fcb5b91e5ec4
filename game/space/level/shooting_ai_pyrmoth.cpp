/*
 * Looks up its sounds, target and agent each frame, then chases if the sight sphere finds the
 * player. Bullets come in through ContactWith, from the physics callback or a direct call, and
 * wear down `life`; TakeDamage counts `health` separately. Both ways end in Destroyy, which acts
 * once.
 */
#include "game/space/level/shooting_ai_pyrmoth.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_contract.h"
#include "game/shared/scene_helpers.h"
#include "game/shared/spawn_helpers.h"
#include "game/space/level/space_gate_names.h"

namespace game {

namespace {
using space_gate_names::kPlayerVehicle;
}  // namespace

ShootingAiPyrmoth::Sounds& ShootingAiPyrmoth::sounds() {
  // One set serves every mothership and outlives the scene, so onFrame fills the handles anew.
  static Sounds classWide;
  return classWide;
}

void ShootingAiPyrmoth::onStart() {
  sightRange = kSightRange;
}

void ShootingAiPyrmoth::onFrame() {
  const engine::Scene& sc = scene();
  Sounds& s = sounds();
  s.KorvashTir = componentNamed<engine::SoundSource>(sc, "KorvashTir");
  s.KorvashCharge = componentNamed<engine::SoundSource>(sc, "KorvashCharge");
  s.KorvashImpact = componentNamed<engine::SoundSource>(sc, "KorvashImpact");
  Music3 = componentNamed<engine::SoundSource>(sc, "Music3");
  Music6 = componentNamed<engine::SoundSource>(sc, "Music6");
  player = objectNamed(sc, kPlayerVehicle);
  agent = engine::Handle<engine::NavAgent>(object().getComponent<engine::NavAgent>());
  sightRange = kSightRange;
  // The lookups above still run for a dead ship, so a bullet can sound its impact during the
  // removal delay.
  if (isDead) return;
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  playerInSightRange =
      physics != nullptr && physics->checkSphere(object().position(), sightRange, whatIsPlayer);
  if (playerInSightRange) ChasePlayer();
}

void ShootingAiPyrmoth::ChasePlayer() {
  if (playing(Music3)) stop(Music3);
  playUnlessPlaying(Music6);
  const engine::SceneObject* ship = player.get();
  if (ship == nullptr) return;
  const engine::Vec3 target = ship->position();
  if (engine::NavAgent* a = agent.get()) a->setDestination(target);
  object().setRotation(
      engine::lookRotation(normalizedOrZero(target - object().position()), engine::kUp, object().rotation()));
}

void ShootingAiPyrmoth::onContactEnter(const engine::Collision& contact) {
  if (const engine::SceneObject* other = contact.object()) ContactWith(*other);
}

void ShootingAiPyrmoth::ContactWith(const engine::SceneObject& other) {
  if (!other.hasTag(tags::kBullet)) return;
  if (auto* impact = sounds().KorvashImpact.get()) impact->play();
  // Life goes 50, 40, 30, 20, 10, 0, so the fifth bullet removes the ship. The test for exactly 0
  // needs a starting life that is a multiple of the damage.
  if (life > 0) life -= kDamagePerBullet;
  // At once, with no dying animation; a sixth bullet in the same step finds it already on its way out.
  if (life == 0) Destroyy();
  log().info("Collides with player");
}

void ShootingAiPyrmoth::Destroyy() {
  // A bullet can remove the ship while a delayed call from TakeDamage is pending, so later calls
  // must do nothing.
  if (removed_) return;
  removed_ = true;
  scene().destroy(object());
}

void ShootingAiPyrmoth::TakeDamage(int damage) {
  health -= damage;
  // Exactly 0 is still alive: from 10, a blow of 10 leaves the ship standing and one more point
  // kills it.
  if (health < 0) {
    isDead = true;
    callLater("Destroyy", kRemovalDelay, [this] { Destroyy(); });
  }
}

}  // namespace game
