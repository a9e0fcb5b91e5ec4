#pragma once

#include "engine/scene/component.h"

namespace game {

// Stacks the active children of its object in sibling order, top to bottom (or left to right), each
// shifted right by the left padding. A rebuild places them at once; whatever changed since (an entry
// added, one gone) is laid out again at the end of the frame, so the list never overlaps or leaves a
// gap. The objective toasts slide in by animating their padding.
class HudLayoutGroup : public engine::ComponentOf<HudLayoutGroup> {
 public:
  int paddingLeft = 0;  // UI units
  float spacing = 0.0f;
  bool horizontal = false;

  void Rebuild();
  void onLateFrame() override { Rebuild(); }
};

// Rebuilds the layout group on the object when it has one; an object without one keeps its children
// where they are.
void rebuildLayout(engine::SceneObject* object);

}  // namespace game
