#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/shared/refs.h"

namespace game {

// Hands the trigger events of its object's volume on to the components of another object, so that one
// listener hears two volumes: a world's travel trigger, on the first style's horizon, also hears the
// second style's.
class TriggerRelay : public engine::ComponentOf<TriggerRelay> {
 public:
  ObjectRef target;

  void onTriggerEnter(engine::Collider& other) override {
    forEachTarget([&other](engine::Component& c) { c.onTriggerEnter(other); });
  }
  void onTriggerStay(engine::Collider& other) override {
    forEachTarget([&other](engine::Component& c) { c.onTriggerStay(other); });
  }
  void onTriggerExit(engine::Collider& other) override {
    forEachTarget([&other](engine::Component& c) { c.onTriggerExit(other); });
  }

 private:
  template <class Event>
  void forEachTarget(Event event) {
    engine::SceneObject* o = target.get();
    if (o == nullptr || o == &object()) return;
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled()) event(*c);
    }
  }
};

}  // namespace game
