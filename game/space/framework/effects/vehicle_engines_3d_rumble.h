#pragma once

#include "engine/core/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/shared/curve.h"
#include "game/space/framework/vehicles/engines.h"

namespace game::zeltra {

// Shakes the view with a ship's engines: boost, speed and acceleration each ask the rumble manager for a
// single-frame level every physics step; the manager keeps the largest, so they do not add up.
class VehicleEngines3DRumble : public engine::ComponentOf<VehicleEngines3DRumble> {
 public:
  engine::Handle<VehicleEngines3D> engines;
  engine::Handle<engine::Rigidbody> rBody;
  engine::Vec3 lastVelocity{0.0f};
  float maxBoostRumble = 0.25f;
  float maxVelocityThreshold = 100.0f;  // units a second for the full speed rumble
  float maxVelocityRumble = 0.0f;
  Curve velocityRumbleCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
  float maxAccelerationThreshold = 100.0f;  // units a second squared for the full acceleration rumble
  float maxAccelerationRumble = 0.02f;
  Curve accelerationRumbleCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};

  void onCreate() override;
  void onPhysicsStep() override;
};

}  // namespace game::zeltra
