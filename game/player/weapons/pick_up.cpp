/*
 * Moves a gun between lying in the world and being held, by switching its parent, its physics and
 * its gun script together. Each frame the player's distance, the keys and the shared slot decide
 * whether PickUp or Drop runs. The slot belongs to the class, not to one gun, so `equipped` and
 * slot() must change together or other guns of the kind would be wrongly blocked or admitted.
 */
#include "game/player/weapons/pick_up.h"

#include "engine/core/handle.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {
constexpr float kThrowSpin = 10.0f;
}  // namespace

void WeaponPickUp::onStart() {
  if (equipped) {
    rb->setKinematic(true);
    coll->setTrigger(true);
    // A gun that starts in hand claims the slot at once, so that no second gun of its kind can be
    // picked up beside it.
    slot() = true;
    if (enablesHeldGunAtStart()) gunScript->setEnabled(true);
  } else {
    gunScript->setEnabled(false);
    rb->setKinematic(false);
    coll->setTrigger(false);
  }
}

void WeaponPickUp::onFrame() {
  const engine::Input* input = inputOf(*this);
  const float distance = glm::length(player->position() - object().position());
  // With two guns in range, the first one updated takes the slot and the second then finds it
  // full, so one press picks up one gun.
  if (!equipped && distance <= pickUpRange && input != nullptr && input->keyDown(engine::Key::E) && !slot())
    PickUp();
  if (equipped && input != nullptr && input->keyDown(engine::Key::Q)) Drop();
}

void WeaponPickUp::PickUp() {
  equipped = true;
  slot() = true;
  // The parent is set before the local pose, because these values are relative to it: zero offset,
  // no turn and unit scale place the gun exactly on the holder.
  object().setParent(&gunContainer.require());
  object().setLocalPosition(engine::Vec3(0.0f));
  object().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  object().setLocalScale(engine::Vec3(1.0f));
  rb->setKinematic(true);
  coll->setTrigger(true);
  gunScript->setEnabled(true);
}

void WeaponPickUp::Drop() {
  // Checked before anything moves, so a player without a body leaves the gun in hand rather than half
  // thrown.
  const engine::Rigidbody* playerBody = player->getComponent<engine::Rigidbody>();
  if (playerBody == nullptr) throw engine::MissingReference("rigid body of \"" + player->name() + "\"");
  equipped = false;
  slot() = false;
  object().setParent(nullptr);
  // The body must leave kinematic mode before the velocity, forces and torque below, since a
  // kinematic body does not respond to them.
  rb->setKinematic(false);
  coll->setTrigger(false);
  // Starting from the player's velocity makes the throw relative to the runner, who would
  // otherwise catch up with the gun at speed.
  rb->setVelocity(playerBody->velocity());
  const engine::SceneObject& cam = *fpsCam;
  rb->addForce(cam.forward() * dropForwardForce, engine::ForceMode::Impulse);
  rb->addForce(cam.up() * dropUpwardForce, engine::ForceMode::Impulse);
  // One draw for all three axes: the throw tumbles about the diagonal.
  const float r = engine().random().range(-1.0f, 1.0f);
  // A draw of 0.5 gives a torque of (5, 5, 5); the sign of the draw sets the direction of the
  // spin.
  rb->addTorque(engine::Vec3(kThrowSpin * r));
  gunScript->setEnabled(false);
}

}  // namespace game
