/*
 * Builds the controls page from the bindings found in the scene, and opens menus from hot keys. At
 * its start step the controller gathers the bindings, copies them, lists their distinct groups,
 * then makes headings and rows from the two templates under one container and fills each through
 * its Set. The hot keys are separate from the page and are checked on each input update.
 */
#include "game/space/framework/hud/controls_menu.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene.h"
#include "game/combat/common/template_copies.h"

namespace game::zeltra {

void ControlsMenuGroupItem::onCreate() {
  groupLabelText = ownComponent(groupLabelText, object());
}

void ControlsMenuGroupItem::Set(const std::string& groupLabel) {
  onCreate();  // a heading made under a hidden menu has had no creation step yet
  std::string shown = groupLabel;
  if (toUpper) {
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes above 127; taking the byte as unsigned char keeps it in range.
    std::transform(shown.begin(), shown.end(), shown.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  if (TamrikText* text = groupLabelText.get()) text->setText(shown);
}

void ControlsMenuItem::onCreate() {
  actionText = ownComponent(actionText, object());
  inputText = ownComponent(inputText, object());
}

void ControlsMenuItem::Set(const std::string& action, const std::string& input) {
  onCreate();  // a row made under a hidden menu has had no creation step yet
  if (TamrikText* text = actionText.get()) text->setText(action);
  if (TamrikText* text = inputText.get()) text->setText(input);
}

std::vector<const CustomInput*> ControlsMenuController::CollectBindings(const engine::Scene& scene) {
  std::vector<const CustomInput*> bindings;
  for (const engine::Component* c : scene.findComponents<engine::Component>()) {
    // The cast gives null for a component that is not a BindingSource, so those are passed over.
    if (const auto* source = dynamic_cast<const BindingSource*>(c)) source->ListBindings(bindings);
  }
  return bindings;
}

void ControlsMenuController::onStart() {
  // Copies: the rows made below are components too, and the walk must not see them change.
  std::vector<CustomInput> bindings;
  for (const CustomInput* b : CollectBindings(scene())) bindings.push_back(*b);

  std::vector<std::string> groups;
  for (const CustomInput& b : bindings) {
    if (std::find(groups.begin(), groups.end(), b.group) == groups.end()) groups.push_back(b.group);
  }

  engine::SceneObject* parent = controlsMenuItemsParent ? &controlsMenuItemsParent->object() : nullptr;
  for (const std::string& group : groups) {
    // A group skipped here loses its rows as well as its heading. With specifyVisibleGroups set
    // and visibleGroups empty, nothing is listed.
    if (specifyVisibleGroups &&
        std::find(visibleGroups.begin(), visibleGroups.end(), group) == visibleGroups.end()) {
      continue;
    }
    if (const ControlsMenuGroupItem* heading = controlsMenuGroupItemTemplate.get()) {
      engine::SceneObject& made = scene().instantiate(heading->object(), parent);
      if (auto* item = made.getComponent<ControlsMenuGroupItem>()) item->Set(group);
    }
    const ControlsMenuItem* row = controlsMenuItemTemplate.get();
    // Without a row template the headings are still made, since this skips only the rows of the
    // group.
    if (row == nullptr) continue;
    for (const CustomInput& b : bindings) {
      if (b.group != group) continue;
      engine::SceneObject& made = scene().instantiate(row->object(), parent);
      if (auto* item = made.getComponent<ControlsMenuItem>()) item->Set(b.action, b.GetInputAsString());
    }
  }
}

void MenuControls::InputUpdate() {
  const engine::Input* in = input();
  for (const MenuOpenInput& entry : menuOpenInputs) {
    if (!entry.input.Down(in)) continue;
    if (SimpleMenuManager* menu = entry.menu.get()) menu->OpenMenu();
  }
}

}  // namespace game::zeltra
