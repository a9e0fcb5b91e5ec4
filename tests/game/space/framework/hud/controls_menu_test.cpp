/*
 * Checks the menu that lists the scene's key bindings, and the opening and closing it shares with
 * other menus. The controller collects bindings from the components in the scene, groups them by
 * name and fills a container with copies of a heading template and a row template; listed() reads
 * the result back as plain lines. The later tests drive the menu by hot key, by direct calls and
 * with a delay, and watch its events and the selected UI object. Highlighting may take one more
 * frame after opening, so those tests step frames with care.
 */
#include "game/space/framework/hud/controls_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/resources.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game/combat/hud/hud_menus.h"
#include "game/space/framework/controls/module_mount_input.h"
#include "game/space/framework/controls/player_vehicle_enter_exit_input.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Lines = std::vector<std::string>;

// Holds bindings as its own fields, like the flight and camera controls do.
class CameraKeys : public engine::ComponentOf<CameraKeys>, public BindingSource {
 public:
  CustomInput forward{"Camera Controls", "Cycle camera view forward.", engine::Key::RightBracket};
  CustomInput backward{"Camera Controls", "Cycle camera view backward.", engine::Key::LeftBracket};
  CustomInput freeLook{"Camera Controls", "Free look mode.", engine::Key::LeftShift};
  CustomInput lookX{"Camera Controls", "Free look horizontal.", std::string("Mouse X")};
  CustomInput lookY{"Camera Controls", "Free look vertical.", std::string("Mouse Y")};
  // Hands out pointers to this component's own fields, which are valid as long as the component
  // lives. The order here is the order of the rows in the menu.
  void ListBindings(std::vector<const CustomInput*>& bindings) const override {
    for (const CustomInput* b : {&forward, &backward, &freeLook, &lookX, &lookY}) bindings.push_back(b);
  }
};

class ControlsMenuTest : public testing::SpaceFixture {
 protected:
  static TamrikText& text(engine::Scene& s, const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& o = s.createObject(name, &parent);
    o.addComponent<engine::UiRect>();
    o.addComponent<engine::TextLabel>();
    return o.addComponent<TamrikText>();
  }
  // A row and a heading as object templates, their texts pointing at parts of their own templates.
  void templates() {
    // A test may build its menu twice. The templates are made once and live outside the scene, so
    // a change made to one between the builds is still there for the second.
    if (row_) return;
    engine::Resources& res = engine_.resources();
    engine::Scene& kept = res.templateScene();
    engine::SceneObject& row = res.addTemplate("Test/ControlsRow", "Row");
    row.addComponent<engine::UiRect>();
    auto& item = row.addComponent<ControlsMenuItem>();
    // The handle leads to a text inside the template. A copied row has to point at its own copy of
    // that text, otherwise filling in a row would write into the template.
    item.actionText = engine::Handle<TamrikText>(&text(kept, "Action", row));
    item.inputText = engine::Handle<TamrikText>(&text(kept, "Input", row));
    engine::SceneObject& heading = res.addTemplate("Test/ControlsHeading", "Heading");
    heading.addComponent<engine::UiRect>();
    heading.addComponent<engine::TextLabel>();
    auto& group = heading.addComponent<ControlsMenuGroupItem>();
    group.groupLabelText = engine::Handle<TamrikText>(&heading.addComponent<TamrikText>());
    row_ = engine::Handle<ControlsMenuItem>(&item);
    heading_ = engine::Handle<ControlsMenuGroupItem>(&group);
  }
  // The scene's bindings: the enter/exit key, the camera keys, then a mount input's two cycle keys.
  void buildMenu(const std::function<void(ControlsMenuController&)>& setUp = {}) {
    // Before the build, because the menu is given the handles `row_` and `heading_` while the
    // scene is put together.
    templates();
    build([this, setUp](engine::Scene& s) {
      s.createObject("Selection").addComponent<MenuSelection>();
      s.createObject("EnterExit").addComponent<PlayerVehicleEnterExitInput>();
      s.createObject("Camera").addComponent<CameraKeys>();
      auto& guns = s.createObject("Guns").addComponent<ModuleMountInput>();
      // The two keys of one component go into different groups: the first joins the group that the
      // enter/exit key has already opened, the second opens a new one.
      guns.cycleForwardInput = CustomInput("General Vehicle Controls", "Next Gun", engine::Key::E);
      guns.cycleBackwardInput = CustomInput("Weapons", "Previous Gun", engine::Key::Q);
      engine::SceneObject& panel = s.createObject("Panel");
      engine::SceneObject& rows = s.createObject("Rows", &panel);
      auto& container = rows.addComponent<engine::UiRect>();
      s.createObject("Close", &panel);
      auto& menu = s.createObject("Menu").addComponent<ControlsMenuController>();
      menu.UIObjects = {panel.handle()};
      // "Close" must exist by now, since the result of findAny() is used without a check.
      menu.firstSelected = s.findAny("Close")->handle();
      menu.controlsMenuItemTemplate = row_;
      menu.controlsMenuGroupItemTemplate = heading_;
      menu.controlsMenuItemsParent = engine::Handle<engine::UiRect>(&container);
      // Runs after the default wiring, so a test can replace any of these settings.
      if (setUp) setUp(menu);
    });
  }
  // What the menu lists, one line a heading or a row ("action | input").
  Lines listed() {
    Lines lines;
    // Reads the children in their order under the container, so the lines also show where each
    // heading stands among its rows.
    for (const auto& child : object("Rows").children()) {
      if (auto* heading = child->getComponent<ControlsMenuGroupItem>())
        lines.push_back(heading->groupLabelText->text());
      if (auto* row = child->getComponent<ControlsMenuItem>()) {
        lines.push_back(row->actionText->text() + " | " + row->inputText->text());
      }
    }
    return lines;
  }
  ControlsMenuController& menu() { return component<ControlsMenuController>("Menu"); }

  engine::Handle<ControlsMenuItem> row_;
  engine::Handle<ControlsMenuGroupItem> heading_;
};

TEST_F(ControlsMenuTest, EveryBindingIsListedUnderItsGroupInTheOrderFound) {
  buildMenu();
  // Groups stand in the order in which they were first met, not by name. "Next Gun" is found after
  // the camera keys but still goes under the first heading, because its group was opened by the
  // enter/exit key.
  EXPECT_EQ(listed(), (Lines{
                          "GENERAL VEHICLE CONTROLS",
                          "Enter/Exit Vehicle | F",
                          "Next Gun | E",
                          "CAMERA CONTROLS",
                          "Cycle camera view forward. | Right Bracket",
                          "Cycle camera view backward. | Left Bracket",
                          "Free look mode. | Left Shift",
                          "Free look horizontal. | Mouse X Axis",
                          "Free look vertical. | Mouse Y Axis",
                          "WEAPONS",
                          "Previous Gun | Q",
                      }));
  EXPECT_FALSE(object("Panel").activeSelf()) << "built while hidden";
  EXPECT_EQ(row_->actionText->text(), "") << "the template itself is untouched";
}

TEST_F(ControlsMenuTest, OnlyTheVisibleGroupsAreBuiltAndHeadingsMayKeepTheirCase) {
  buildMenu([](ControlsMenuController& m) {
    m.specifyVisibleGroups = true;
    // Matched against the group name as the binding spells it, while the heading shows it in
    // capitals.
    m.visibleGroups = {"Camera Controls"};
  });
  const Lines lines = listed();
  ASSERT_EQ(lines.size(), 6u) << "one heading and its five rows";
  EXPECT_EQ(lines.front(), "CAMERA CONTROLS");

  // Changed on the template, so it affects headings copied from now on. The next buildMenu() keeps
  // this template and makes its headings from it.
  heading_->toUpper = false;
  buildMenu([](ControlsMenuController& m) {
    m.specifyVisibleGroups = true;
    m.visibleGroups = {"Weapons"};
  });
  EXPECT_EQ(listed(), (Lines{"Weapons", "Previous Gun | Q"}));
}

TEST_F(ControlsMenuTest, AHotKeyOpensTheMenuAndKeepsItOpenAndTheHighlightLandsAPassLater) {
  buildMenu();
  auto& hotKeys = scene().createObject("HotKeys").addComponent<MenuControls>();
  // The hot key is tied to the menu through its base type, so the same component can open other
  // kinds of menu.
  hotKeys.menuOpenInputs = {
      {engine::Handle<SimpleMenuManager>(&menu()), CustomInput("Menu", "Controls", engine::Key::C)}};
  int opened = 0;
  int closed = 0;
  menu().onMenuOpened.subscribe([&] { ++opened; });
  menu().onMenuClosed.subscribe([&] { ++closed; });
  MenuSelection& selection = component<MenuSelection>("Selection");
  // Selects something other than "Close" first, so that the later check proves the menu moved the
  // selection.
  selection.select(&object("Rows"));
  frames(1);

  tapKey(engine::Key::C);
  EXPECT_TRUE(menu().MenuActivated());
  EXPECT_TRUE(object("Panel").activeSelf());
  EXPECT_EQ(selection.selected(), &object("Close"));
  tapKey(engine::Key::C);
  EXPECT_TRUE(menu().MenuActivated()) << "open stays open";
  // Pressing the key on an open menu raises onMenuOpened again, so subscribers must cope with
  // repeated calls. Closing differs: the second CloseMenu() below raises nothing and `closed`
  // stays at 1.
  EXPECT_EQ(opened, 2);

  menu().CloseMenu();
  menu().CloseMenu();
  EXPECT_FALSE(object("Panel").activeSelf());
  EXPECT_EQ(closed, 1);

  menu().OpenMenu();
  EXPECT_EQ(selection.selected(), nullptr) << "cleared at once, highlighted on the next pass";
  frames(1);
  EXPECT_EQ(selection.selected(), &object("Close"));
  // Switching this off while the menu is open clears the selection, and the frame that follows
  // must not bring "Close" back.
  menu().SetSelectFirstUIObject(false);
  frames(1);
  EXPECT_EQ(selection.selected(), nullptr);
}

TEST_F(ControlsMenuTest, ADelayedOpeningWaitsItsTimeAndAMenuNotYetCreatedStaysShut) {
  buildMenu();
  menu().OpenMenuDelayed(0.5f);
  // 0.5 s is 32 frames of 1/64 s. After 31 the menu is still shut, and two more go one past the
  // mark.
  frames(31);
  EXPECT_FALSE(menu().MenuActivated());
  frames(2);
  EXPECT_TRUE(menu().MenuActivated());

  engine::SceneObject& asleep = scene().createObject("Asleep");
  // Inactive before the component is added, so the menu is never initialized. OpenMenu() then has
  // no effect and does not mark the menu as open.
  asleep.setActive(false);
  auto& later = asleep.addComponent<SimpleMenuManager>();
  later.OpenMenu();
  EXPECT_FALSE(later.MenuActivated());
  EXPECT_FALSE(later.MenuInitialized());
}

}  // namespace
}  // namespace game::zeltra
