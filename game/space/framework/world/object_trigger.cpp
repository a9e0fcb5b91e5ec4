/*
 * Raises the trigger and reset events by two paths that share `triggered`. The frame step measures
 * the distance and latches that flag, while the volume callbacks raise events as colliders enter
 * and leave.
 */
#include "game/space/framework/world/object_trigger.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace game::zeltra {

void ObjectTrigger::onFrame() {
  const engine::SceneObject* watched = triggerObject.get();
  if (watched == nullptr) {
    triggerObjectWithinDistance = false;
    return;
  }
  const float distance = glm::length(watched->position() - object().position());
  if (distance <= triggerDistance) {
    triggerObjectWithinDistance = true;
    if (distanceTrigger && !triggered) {
      triggered = true;
      onTriggered.raise();
    }
  }
  // The flag still holds the previous frame's answer here, so a departure is handled once: at 500,
  // going from 480 to 510 resets, and 520 on the next frame does nothing.
  if (triggerObjectWithinDistance && distance > triggerDistance) {
    triggerObjectWithinDistance = false;
    if (resetOnDistanceExceeded) {
      triggered = false;
      onTriggerReset.raise();
    }
  }
}

bool ObjectTrigger::isTriggerObject(const engine::Collider& collider) const {
  const engine::Rigidbody* body = collider.attachedRigidbody();
  const engine::SceneObject& owner = body != nullptr ? body->object() : collider.object();
  return triggerObject && triggerObject.get() == &owner;
}

void ObjectTrigger::onTriggerEnter(engine::Collider& other) {
  if (isTriggerObject(other)) onTriggered.raise();
}

void ObjectTrigger::onTriggerExit(engine::Collider& other) {
  if (!resetOnLeave || !isTriggerObject(other)) return;
  // Clearing this also lets the distance check fire again.
  triggered = false;
  onTriggerReset.raise();
}

}  // namespace game::zeltra
