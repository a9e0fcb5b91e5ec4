/*
 * Circles the rig by moving its object in each physics step, after Orbit has placed it at the
 * starting offset. Orbit switches the rig's own control off first, so that its following does not
 * compete for the pose. The derived controller listens for target changes and calls Orbit when the
 * followed vehicle is destroyed.
 */
#include "game/space/framework/cameras/camera_orbiter.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "game/space/framework/cameras/camera_entity.h"

namespace game::zeltra {

CameraEntity* CameraOrbiter::entity() {
  if (!m_CameraEntity) m_CameraEntity = engine::Handle<CameraEntity>(object().getComponent<CameraEntity>());
  return m_CameraEntity.get();
}

void CameraOrbiter::onStart() {
  if (orbiting) Orbit(orbitTargetPosition);
}

void CameraOrbiter::Orbit(engine::Vec3 point) {
  orbitTargetPosition = point;
  if (CameraEntity* rig = entity()) {
    rig->CameraControlEnabled(false);
    rig->object().setPosition(point +
                              engine::lookRotation(engine::kForward, orbitRotationAxis) * orbitOffset);
  }
  orbiting = true;
}

void CameraOrbiter::onPhysicsStep() {
  CameraEntity* rig = orbiting ? entity() : nullptr;
  if (rig == nullptr) return;
  engine::SceneObject& o = rig->object();
  // At 20 degrees per second and a 0.02 s step this turns 0.4 degrees.
  const engine::Quat turn = engine::angleAxis(orbitSpeed * time().fixedDeltaTime, orbitRotationAxis);
  // Turning the offset from the point keeps the radius; the look rotation below needs the new
  // position.
  o.setPosition(orbitTargetPosition + turn * (o.position() - orbitTargetPosition));
  o.setRotation(engine::lookRotation(orbitTargetPosition - o.position(), orbitRotationAxis));
}

void VehicleDeathCameraController::onStart() {
  CameraOrbiter::onStart();
  if (CameraEntity* rig = entity())
    rig->onCameraTargetChanged.subscribe(*this, [this](CameraTarget* target) { onTargetChanged(target); });
}

void VehicleDeathCameraController::onTargetChanged(CameraTarget* target) {
  targetVehicle =
      engine::Handle<Vehicle>(target != nullptr ? target->object().getComponent<Vehicle>() : nullptr);
  vehicleDestroyed_.attach(*this, targetVehicle.get(), [this] {
    // The handle is read when the event arrives, and an empty one starts no orbit.
    if (const Vehicle* wreck = targetVehicle.get()) Orbit(wreck->object().position());
  });
}

}  // namespace game::zeltra
