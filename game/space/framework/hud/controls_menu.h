#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "game/space/framework/hud/simple_menu_manager.h"
#include "game/space/framework/input/custom_input.h"
#include "game/space/framework/input/general_input.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {

// A heading of the controls menu.
class ControlsMenuGroupItem : public engine::ComponentOf<ControlsMenuGroupItem> {
 public:
  engine::Handle<TamrikText> groupLabelText;
  bool toUpper = true;

  void onCreate() override;
  void Set(const std::string& groupLabel);
};

// One row of the controls menu: the action on the left, what it is bound to on the right.
class ControlsMenuItem : public engine::ComponentOf<ControlsMenuItem> {
 public:
  engine::Handle<TamrikText> actionText;
  engine::Handle<TamrikText> inputText;

  void onCreate() override;
  void Set(const std::string& action, const std::string& input);
};

// The menu page of every binding in the scene, built once at its start step: one heading per group in
// the order the groups are first met, each followed by its bindings in the order they were found
// (components in scene order, each component's own binding fields in declaration order). A binding held
// twice is listed twice.
class ControlsMenuController : public engine::ComponentOf<ControlsMenuController, SimpleMenuManager> {
 public:
  bool specifyVisibleGroups = false;
  std::vector<std::string> visibleGroups;
  engine::Handle<ControlsMenuItem> controlsMenuItemTemplate;            // on the root of an object template
  engine::Handle<ControlsMenuGroupItem> controlsMenuGroupItemTemplate;  // likewise
  engine::Handle<engine::UiRect> controlsMenuItemsParent;               // the container, laid out in order

  void onStart() override;

  // Every binding the scene's active components hold as their own fields, in the menu's order.
  static std::vector<const CustomInput*> CollectBindings(const engine::Scene& scene);
};

// Hot keys that open menus (an open menu stays open).
struct MenuOpenInput {
  engine::Handle<SimpleMenuManager> menu;
  CustomInput input;
};

class MenuControls : public engine::ComponentOf<MenuControls, GeneralInput> {
 public:
  std::vector<MenuOpenInput> menuOpenInputs;

  void InputUpdate() override;
};

}  // namespace game::zeltra
