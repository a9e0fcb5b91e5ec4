/*
 * Each physics step scales boost input, speed and gain in speed to at most 1 and hands the rumble
 * manager one level for each. The body is looked up once, at creation, on the engines' own object;
 * the velocity kept from the previous completed step is what the gain is measured against.
 */
#include "game/space/framework/effects/vehicle_engines_3d_rumble.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/effects/rumble_manager.h"

namespace game::zeltra {

void VehicleEngines3DRumble::onCreate() {
  if (VehicleEngines3D* e = engines.get())
    rBody = engine::Handle<engine::Rigidbody>(e->object().getComponent<engine::Rigidbody>());
}

void VehicleEngines3DRumble::onPhysicsStep() {
  RumbleManager* rumble = RumbleManager::Instance();
  const VehicleEngines3D* e = engines.get();
  const engine::Rigidbody* body = rBody.get();
  if (rumble == nullptr || e == nullptr || body == nullptr) return;
  rumble->AddSingleFrameRumble(std::min(glm::length(e->BoostInputs()), 1.0f) * maxBoostRumble);
  const engine::Vec3 velocity = body->velocity();
  const float speed = maxVelocityThreshold > 0.0f
                          ? std::clamp(glm::length(velocity) / maxVelocityThreshold, 0.0f, 1.0f)
                          : 0.0f;
  rumble->AddSingleFrameRumble(velocityRumbleCurve.Evaluate(speed) * maxVelocityRumble);
  const float step = time().fixedDeltaTime;
  // The change in speed, not in direction: a turn at constant speed counts as nothing, and braking
  // is negative and clamps to 0. Going from 10 to 12 in a 0.02 s step gives 100, the full level at
  // the default threshold.
  const float gained = glm::length(velocity) - glm::length(lastVelocity);
  const float acceleration = step > 0.0f && maxAccelerationThreshold > 0.0f
                                 ? std::clamp(gained / step / maxAccelerationThreshold, 0.0f, 1.0f)
                                 : 0.0f;
  rumble->AddSingleFrameRumble(accelerationRumbleCurve.Evaluate(acceleration) * maxAccelerationRumble);
  lastVelocity = velocity;
}

}  // namespace game::zeltra
