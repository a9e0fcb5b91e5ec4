#pragma once

#include "engine/scene/scene_object.h"

namespace game::zeltra {

// The topmost object above `o` (itself when it has no parent): the root a part belongs to when nothing
// says otherwise.
inline engine::SceneObject& hierarchyRoot(engine::SceneObject& o) {
  engine::SceneObject* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  return *top;
}

}  // namespace game::zeltra
