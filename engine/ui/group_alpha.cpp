#include "engine/ui/group_alpha.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {

float ownGroupAlpha(const SceneObject& object) {
  // Asked for every UI element of every frame: walk the components in place rather than collect them.
  float alpha = 1.0f;
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const GroupAlpha*>(c.get());
    if (group != nullptr && group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  return alpha;
}

float groupAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) alpha *= ownGroupAlpha(*o);
  return alpha;
}

}  // namespace engine
