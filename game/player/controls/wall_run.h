#pragma once

#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"

namespace game {

// A wall run on its own, for a body without the parkour runner: hold the side key towards a wall and
// gravity goes off while the wall stays beside the body.
class OnlyWallRun : public engine::ComponentOf<OnlyWallRun> {
 public:
  engine::LayerMask whatIsWall = 0;
  float wallrunForce = 0.0f;
  float maxWallSpeed = 0.0f;
  bool isWallRight = false;
  bool isWallLeft = false;
  bool isWallRunning = false;
  engine::Handle<engine::SceneObject> orientation;
  engine::Handle<engine::Rigidbody> rb;

  void onFrame() override;

 private:
  void CheckForWall();
  void WallRunInput();
  void StartWallrun();
};

}  // namespace game
