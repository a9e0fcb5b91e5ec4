#pragma once

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/shared/event.h"

namespace game::zeltra {

// Watches one object: fires when it comes within `triggerDistance` (when `distanceTrigger` is set) or
// enters the trigger volume on this object, and resets when it goes beyond the distance or leaves the
// volume. The distance fires once until reset; the volume fires on every entry.
class ObjectTrigger : public engine::ComponentOf<ObjectTrigger> {
 public:
  engine::Handle<engine::SceneObject> triggerObject;
  bool triggered = false;
  bool triggerObjectWithinDistance = false;
  bool distanceTrigger = false;
  float triggerDistance = 500.0f;
  bool resetOnDistanceExceeded = true;
  bool resetOnLeave = true;
  Event<> onTriggered;
  Event<> onTriggerReset;

  bool Tripped() const { return distanceTrigger && triggerObjectWithinDistance; }

  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  // A collider on a body belongs to the body's object, any other to its own.
  bool isTriggerObject(const engine::Collider& collider) const;
};

}  // namespace game::zeltra
