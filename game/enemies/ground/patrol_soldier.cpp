/*
 * Supplies the steps that derived soldiers call from their frame code: detection fills the range
 * flags, and the search fills walkPoint for walkTo to use. onCreate has to run first, as it looks
 * up the player and the agent.
 */
#include "game/enemies/ground/patrol_soldier.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/shared/spawn_helpers.h"

namespace game {

void PatrolSoldier::onCreate() {
  const std::string_view name = playerObjectName();
  player = scene().find(name);
  player.setLabel("object \"" + std::string(name) + "\"");
  // An agent already assigned is kept.
  if (agent.empty()) agent = engine::Handle<engine::NavAgent>(object().getComponent<engine::NavAgent>());
}

void PatrolSoldier::detectPlayer() {
  playerInSightRange = playerWithin(sightRange);
  playerInAttackRange = playerWithin(attackRange);
}

bool PatrolSoldier::playerWithin(float range) const {
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  // Without a physics world nobody is ever detected.
  return physics != nullptr && physics->checkSphere(object().position(), range, whatIsPlayer);
}

void PatrolSoldier::SearchWalkPoint() {
  const float dz = engine().random().range(-walkPointRange, walkPointRange);
  const float dx = engine().random().range(-walkPointRange, walkPointRange);
  const engine::Vec3 at = object().position();
  walkPoint = engine::Vec3(at.x + dx, at.y, at.z + dz);
  const engine::PhysicsWorld* physics = engine::physicsOf(*this);
  if (physics == nullptr) return;
  const engine::Ray down{walkPoint, normalizedOrZero(-object().up())};
  // With no ground below, the flag stays down although walkPoint has changed, so a caller that
  // tests the flag searches again next frame.
  if (physics->raycast(down, kWalkPointGroundProbe, {.mask = whatIsGround})) walkPointSet = true;
}

void PatrolSoldier::walkTo(engine::Vec3 destination) {
  agent->setDestination(destination);
}

}  // namespace game
