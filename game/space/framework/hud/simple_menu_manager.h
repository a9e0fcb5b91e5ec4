#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/shared/event.h"

namespace game::zeltra {

// A menu made of UI objects shown and hidden together. Opening it can highlight a first object for keys
// and pads (through the scene's MenuSelection): the highlight lands one UI pass after opening, at the end
// of the frame's steps. Keep the manager off the objects it hides, or it stops with them.
class SimpleMenuManager : public engine::ComponentOf<SimpleMenuManager> {
 public:
  bool deactivateMenuOnAwake = true;
  std::vector<engine::Handle<engine::SceneObject>> UIObjects;
  engine::Handle<engine::SceneObject> firstSelected;
  Event<> onMenuOpened;
  Event<> onMenuClosed;

  bool SelectFirstUIObject() const { return selectFirstUIObject; }
  void SetSelectFirstUIObject(bool select);
  bool MenuActivated() const { return menuActivated; }
  bool MenuInitialized() const { return menuInitialized; }

  void onCreate() override;
  virtual void InitializeMenu() { menuInitialized = true; }
  virtual engine::Routine WaitForActivation(float waitTime);
  // Opens the menu once `delay` seconds of game time have passed.
  virtual void OpenMenuDelayed(float delay);
  // Does nothing before the menu is initialised; opening an open menu keeps it open.
  virtual void OpenMenu();
  virtual void ActivateMenu();
  virtual void CloseMenu();
  virtual void DeactivateMenu();
  // The UI pass: the pending highlight, if any.
  void onLateFrame() override;

 protected:
  void clearSelection();

  bool selectFirstUIObject = true;
  bool waitingForHighlight = false;
  bool menuActivated = false;
  bool menuInitialized = false;
};

}  // namespace game::zeltra
