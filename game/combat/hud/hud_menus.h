#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/shared/event.h"

namespace game {

// The menu element that keys and pads act on. Our UI has no focus of its own, so a menu scene carries
// one of these; where none is, nothing is ever selected.
class MenuSelection : public engine::ComponentOf<MenuSelection> {
 public:
  engine::SceneObject* selected() const { return m_Selected.get(); }
  void select(engine::SceneObject* element) {
    m_Selected = element != nullptr ? element->handle() : engine::Handle<engine::SceneObject>();
  }
  void clear() { m_Selected = {}; }

  // The scene's selection, or none.
  static MenuSelection* of(engine::Scene& scene);

 private:
  engine::Handle<engine::SceneObject> m_Selected;
};

// An on/off setting of a menu; listeners hear each change of the value.
class HudToggle : public engine::ComponentOf<HudToggle> {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return m_IsOn; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { m_IsOn = on; }

 private:
  bool m_IsOn = false;
};

// Loads its scene when clicked, or when selected and "Submit" goes down.
class LoadSceneButton : public engine::ComponentOf<LoadSceneButton> {
 public:
  std::string sceneName;

  void onFrame() override;
  void LoadTargetScene();
};

// Frees the pointer for a menu and selects the default element as soon as a key or pad is used.
class MenuNavigation : public engine::ComponentOf<MenuNavigation> {
 public:
  engine::Handle<engine::SceneObject> defaultSelection;

  void onStart() override;
  void onLateFrame() override;
};

// Switches an object (a sub-panel) on or off; "Cancel" closes it.
class ToggleObjectButton : public engine::ComponentOf<ToggleObjectButton> {
 public:
  engine::Handle<engine::SceneObject> objectToToggle;
  bool resetSelectionAfterClick = false;

  void onFrame() override;
  void SetObjectActive(bool active);
};

// Unlocks and shows the pointer, or locks and hides it.
void setPointerFree(engine::Engine& engine, bool free);

}  // namespace game
