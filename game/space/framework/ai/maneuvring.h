#pragma once

#include "engine/core/math.h"
#include "game/space/framework/ai/pid_controller.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace game::zeltra {

// Steering arithmetic shared by the AI behaviours and the capital ship's levelling: it turns a target into
// errors for a ship's PID controllers and keeps no state of its own. Angles are in degrees.
class Maneuvring {
 public:
  // Where `point` lies in a frame that follows the vehicle's heading but stays level (no pitch, no roll),
  // in the vehicle's own scale.
  static engine::Vec3 GetRollAndPitchUnaffectedRelPos(const engine::SceneObject& vehicle, engine::Vec3 point);
  // How far the vehicle's right side is above the horizon: positive when rolled to the left.
  static float GetRollAngleFromHorizon(const engine::SceneObject& vehicle);
  // Errors that turn the nose toward `targetPosition`, banking into the turn and levelling against the
  // horizon: pitch on X, yaw on Y, roll on Z, each with the negated error as its change rate. The pitch
  // aimed for stays within maxRotationAngles.x and the bank within maxRotationAngles.z. The integral
  // counts only while the target is within 25 degrees of the nose.
  static void TurnToward(const engine::SceneObject& vehicle, engine::Vec3 targetPosition,
                         engine::Vec3 maxRotationAngles, PIDController3D& steeringPIDController);
  // Errors that move the body toward `targetPosition`: its offset in the body's own frame, damped by how
  // fast the body already closes on it; the integral counts fully at the target and not from 100 away.
  static void TranslateToward(const engine::Rigidbody& rBody, engine::Vec3 targetPosition,
                              PIDController3D& movementPIDController);
};

}  // namespace game::zeltra
