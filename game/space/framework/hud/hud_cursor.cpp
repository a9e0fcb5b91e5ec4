#include "game/space/framework/hud/hud_cursor.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace game::zeltra {

void HUDCursor::SetViewportPosition(engine::Vec3 position) {
  viewportPosition = position;
  const engine::Canvas* board = canvas.get();
  engine::UiRect* cursor = cursorRect.get();
  if (board == nullptr || cursor == nullptr) return;
  const engine::Vec2 offset = (engine::Vec2(position) - engine::Vec2(0.5f)) * board->size();
  engine::SceneObject& placed = cursor->object();
  placed.setLocalPosition({offset.x, offset.y, placed.localPosition().z});
}

}  // namespace game::zeltra
