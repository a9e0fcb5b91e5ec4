/*
 * Places the active children of an object one after another along a row or column, by the size of
 * their rects.
 */
#include "game/combat/hud/hud_layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace game {

void HudLayoutGroup::Rebuild() {
  float along = 0.0f;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    const engine::UiRect* rect = child->getComponent<engine::UiRect>();
    const engine::Vec2 size = rect != nullptr ? rect->size : engine::Vec2(0.0f);
    const float z = child->localPosition().z;
    if (horizontal) {
      child->setLocalPosition({static_cast<float>(paddingLeft) + along, 0.0f, z});
      along += size.x + spacing;
    } else {
      // Y points up, so a column grows downwards: heights 30 and 20 with a spacing of 5 start at 0
      // and -35, and the next child at -60.
      child->setLocalPosition({static_cast<float>(paddingLeft), -along, z});
      along += size.y + spacing;
    }
  }
}

void rebuildLayout(engine::SceneObject* object) {
  if (object == nullptr) return;
  if (auto* layout = object->getComponent<HudLayoutGroup>()) layout->Rebuild();
}

}  // namespace game
