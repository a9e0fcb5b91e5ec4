/*
 * Shows a text as a toast once its delay has passed, polling the clock each frame and placing the
 * copy under the object that the scene's DisplayMessageManager names.
 */
#include "game/combat/flow/display_message.h"

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/debug_utility.h"
#include "game/combat/hud/hud_widgets.h"

namespace game {

void DisplayMessage::onStart() {
  m_InitTime = time().now();
  auto* manager = scene().findComponent<DisplayMessageManager>();
  DebugUtility::HandleErrorIfNullFindObject(manager, *this);
  m_DisplayMessageManager = engine::Handle<DisplayMessageManager>(manager);
}

void DisplayMessage::onFrame() {
  if (m_WasDisplayed || time().now() - m_InitTime <= delayBeforeShowing) return;
  const DisplayMessageManager* manager = m_DisplayMessageManager.get();
  const engine::SceneObject* prefab = messagePrefab.get();
  // The flag stays unset here, so a missing manager or template means another try on the next
  // frame.
  if (manager == nullptr || prefab == nullptr) return;
  engine::SceneObject& made = scene().instantiate(*prefab, manager->DisplayMessageRect.get());
  if (auto* toast = made.getComponent<NotificationToast>()) toast->Initialize(message);
  m_WasDisplayed = true;
}

}  // namespace game
