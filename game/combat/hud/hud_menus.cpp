/*
 * Gives menus their keyboard and pad control, with one MenuSelection in the scene as the shared
 * state. MenuNavigation fills it when a key is used and nothing is selected, and LoadSceneButton
 * acts when it finds its own object there. Without a MenuSelection in the scene, both leave the
 * keys alone.
 */
#include "game/combat/hud/hud_menus.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/combat/common/game_constants.h"

namespace game {

MenuSelection* MenuSelection::of(engine::Scene& scene) {
  return scene.findComponent<MenuSelection>();
}

void HudToggle::setIsOn(bool on) {
  if (on == m_IsOn) return;
  // Set before the event is raised, so a listener that calls isOn() reads the new value. Setting
  // the same value again raises nothing.
  m_IsOn = on;
  onValueChanged.raise(on);
}

void setPointerFree(engine::Engine& engine, bool free) {
  if (engine::Input* input = engine.system<engine::Input>()) {
    input->setPointerLocked(!free);
    input->setPointerVisible(free);
  }
}

void LoadSceneButton::onFrame() {
  const MenuSelection* selection = MenuSelection::of(scene());
  const engine::Input* input = engine().system<engine::Input>();
  if (selection == nullptr || input == nullptr) return;
  if (selection->selected() == &object() && input->buttonDown(GameConstants::k_ButtonNameSubmit))
    LoadTargetScene();
}

void LoadSceneButton::LoadTargetScene() {
  engine().loadScene(sceneName);
}

void MenuNavigation::onStart() {
  setPointerFree(engine(), true);
  if (MenuSelection* selection = MenuSelection::of(scene())) selection->clear();
}

// Runs late in the frame, after the buttons' onFrame, so the press of Submit that selects the
// default element does not also trigger it.
void MenuNavigation::onLateFrame() {
  MenuSelection* selection = MenuSelection::of(scene());
  const engine::Input* input = engine().system<engine::Input>();
  if (selection == nullptr || input == nullptr || selection->selected() != nullptr) return;
  if (input->buttonDown(GameConstants::k_ButtonNameSubmit) ||
      input->axisRaw(GameConstants::k_AxisNameHorizontal) != 0.0f ||
      input->axisRaw(GameConstants::k_AxisNameVertical) != 0.0f) {
    selection->select(defaultSelection.get());
  }
}

void ToggleObjectButton::onFrame() {
  const engine::SceneObject* target = objectToToggle.get();
  const engine::Input* input = engine().system<engine::Input>();
  if (target == nullptr || input == nullptr) return;
  // Cancel only closes: a panel that is already off ignores it.
  if (target->activeSelf() && input->buttonDown(GameConstants::k_ButtonNameCancel)) SetObjectActive(false);
}

void ToggleObjectButton::SetObjectActive(bool active) {
  if (engine::SceneObject* target = objectToToggle.get()) target->setActive(active);
  if (!resetSelectionAfterClick) return;
  // With nothing selected, the next key or axis input makes MenuNavigation pick its default
  // element again.
  if (MenuSelection* selection = MenuSelection::of(scene())) selection->clear();
}

}  // namespace game
