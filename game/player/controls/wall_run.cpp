/*
 * Probes both sides for a wall each frame, then reads the keys against the result, so the probe
 * has to come first. Gravity goes off in StartWallrun and comes back only in CheckForWall, once
 * neither ray hits. Letting go of the key therefore stops the push but not the run.
 */
#include "game/player/controls/wall_run.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "game/player/controls/parkour_movement.h"
#include "game/shared/spawn_helpers.h"

namespace game {

namespace {
constexpr float kWallPress = 5.0f;
}  // namespace

void OnlyWallRun::onFrame() {
  CheckForWall();
  WallRunInput();
}

void OnlyWallRun::CheckForWall() {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  const engine::Vec3 at = object().position();
  const engine::Vec3 right = normalizedOrZero(orientation->right());
  isWallRight =
      physics != nullptr && physics->raycast({at, right}, kWallProbe, {.mask = whatIsWall}).has_value();
  isWallLeft =
      physics != nullptr && physics->raycast({at, -right}, kWallProbe, {.mask = whatIsWall}).has_value();
  if (!isWallLeft && !isWallRight) {
    isWallRunning = false;
    rb->setUseGravity(true);
  }
}

void OnlyWallRun::WallRunInput() {
  const engine::Input* input = inputOf(*this);
  if (input == nullptr) return;
  if (input->keyHeld(engine::Key::D) && isWallRight) StartWallrun();
  if (input->keyHeld(engine::Key::A) && isWallLeft) StartWallrun();
}

void OnlyWallRun::StartWallrun() {
  rb->setUseGravity(false);
  isWallRunning = true;
  // Past maxWallSpeed the body gets no more push, though gravity is already off by here.
  if (glm::length(rb->velocity()) > maxWallSpeed) return;
  const float dt = time().deltaTime;
  rb->addForce(orientation->forward() * wallrunForce * dt);
  // The sign turns the sideways push into the wall, at a fifth of wallrunForce: 100 gives 20
  // towards a right wall or -20 towards a left one, before dt.
  const float k = isWallRight ? kWallPress : -kWallPress;
  rb->addForce(orientation->right() * wallrunForce / k * dt);
}

}  // namespace game
