/*
 * Shows and hides a group of UI objects as one menu and leaves the highlight to the late frame
 * step. Opening sets the objects and flags and raises the event; onLateFrame then consumes the
 * pending flag. OpenMenu and CloseMenu check the menu's state first, while ActivateMenu and
 * DeactivateMenu act unconditionally.
 */
#include "game/space/framework/hud/simple_menu_manager.h"

#include "engine/scene/scene.h"
#include "game/combat/hud/hud_menus.h"

namespace game::zeltra {

void SimpleMenuManager::onCreate() {
  InitializeMenu();
  // DeactivateMenu is called directly because CloseMenu does nothing while menuActivated is false.
  // onMenuClosed is therefore raised at creation too.
  if (deactivateMenuOnAwake) DeactivateMenu();
}

void SimpleMenuManager::clearSelection() {
  if (MenuSelection* selection = MenuSelection::of(scene())) selection->clear();
}

void SimpleMenuManager::SetSelectFirstUIObject(bool select) {
  selectFirstUIObject = select;
  if (!menuActivated) return;
  clearSelection();
  waitingForHighlight = true;
}

engine::Routine SimpleMenuManager::WaitForActivation(float waitTime) {
  co_await engine::waitSeconds(waitTime);
  OpenMenu();
}

void SimpleMenuManager::OpenMenuDelayed(float delay) {
  startRoutine(WaitForActivation(delay));
}

void SimpleMenuManager::OpenMenu() {
  if (menuInitialized) ActivateMenu();
}

void SimpleMenuManager::ActivateMenu() {
  for (const auto& o : UIObjects) {
    if (engine::SceneObject* ui = o.get()) ui->setActive(true);
  }
  if (selectFirstUIObject && firstSelected) {
    clearSelection();
    waitingForHighlight = true;
  }
  menuActivated = true;
  onMenuOpened.raise();
}

void SimpleMenuManager::CloseMenu() {
  if (menuActivated) DeactivateMenu();
}

void SimpleMenuManager::DeactivateMenu() {
  for (const auto& o : UIObjects) {
    if (engine::SceneObject* ui = o.get()) ui->setActive(false);
  }
  // Drops a highlight still pending from an opening earlier in the frame, so that no hidden object
  // gets selected.
  waitingForHighlight = false;
  menuActivated = false;
  onMenuClosed.raise();
}

void SimpleMenuManager::onLateFrame() {
  if (!waitingForHighlight) return;
  if (MenuSelection* selection = MenuSelection::of(scene())) {
    if (selectFirstUIObject) {
      selection->select(firstSelected.get());
    } else {
      selection->clear();
    }
  }
  // Cleared even when the scene has no MenuSelection, so the highlight is not retried.
  waitingForHighlight = false;
}

}  // namespace game::zeltra
