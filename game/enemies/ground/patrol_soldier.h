#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"

namespace game {

inline constexpr std::string_view kPlayerObjectName = "PlayerObj";
inline constexpr float kWalkPointReach = 1.0f;  // a walk point closer than this on the test counts as reached
inline constexpr float kWalkPointGroundProbe = 2.0f;  // how far below a walk point the ground must be

// What the ground soldiers share: the player looked up by name, the two detection spheres, the search
// for a walk point with ground under it, and walking there on the navigation agent. The kinds differ in
// when a walk point counts as reached, in how they chase and attack, and in the player's object name.
class PatrolSoldier : public engine::Component {
 public:
  engine::Handle<engine::NavAgent> agent;
  engine::Handle<engine::SceneObject> player;
  engine::LayerMask whatIsGround = 0;
  engine::LayerMask whatIsPlayer = 0;
  engine::Vec3 walkPoint{0.0f};
  bool walkPointSet = false;
  float walkPointRange = 0.0f;
  float sightRange = 0.0f;
  float attackRange = 0.0f;
  bool playerInSightRange = false;
  bool playerInAttackRange = false;

  void onCreate() override;

 protected:
  PatrolSoldier() = default;
  PatrolSoldier(const PatrolSoldier&) = default;

  // The object the creation step takes for the player.
  virtual std::string_view playerObjectName() const { return kPlayerObjectName; }
  void detectPlayer();
  // Whether a collider on the player's layers lies within `range` of the soldier.
  bool playerWithin(float range) const;
  void SearchWalkPoint();
  // The agent is a scene fault when missing: a checked use.
  void walkTo(engine::Vec3 destination);
  engine::Vec3 playerPosition() const { return player->position(); }
};

}  // namespace game
