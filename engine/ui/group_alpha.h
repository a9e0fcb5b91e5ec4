#pragma once

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

// Fades an object and everything under it together: what is drawn there takes the product of every
// enabled group alpha from itself up to its canvas, times its own colour's alpha.
class GroupAlpha : public ComponentOf<GroupAlpha> {
 public:
  float alpha = 1.0f;
};

// The product of the enabled group alphas on `object` alone, each clamped to [0, 1].
float ownGroupAlpha(const SceneObject& object);
// The same over `object` and all its ancestors.
float groupAlpha(const SceneObject& object);

}  // namespace engine
