#pragma once

#include "engine/core/handle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

// Our object templates are copied field by field, so a copy's references to parts of its own template
// still point into the template scene. These bring such a reference home: the object of the same name
// in the copy's hierarchy, or the same kind of component on it. References into the copy's own scene
// are left as they are.
engine::Handle<engine::SceneObject> ownObject(const engine::Handle<engine::SceneObject>& reference,
                                              const engine::SceneObject& self);

template <class T>
engine::Handle<T> ownComponent(const engine::Handle<T>& reference, const engine::SceneObject& self) {
  const T* target = reference.get();
  if (target == nullptr || &target->object().scene() == &self.scene()) return reference;
  const engine::SceneObject* home = ownObject(target->object().handle(), self).get();
  if (home == nullptr || &home->scene() != &self.scene()) return reference;
  return engine::Handle<T>(home->getComponent<T>());
}

}  // namespace game
