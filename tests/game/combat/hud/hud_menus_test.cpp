/*
 * Checks menu control by keys and pad: selection, scene buttons, panel toggles and HUD toggles. A
 * Menu value describes which pieces a scene gets, build() makes that scene, and press() and lean()
 * feed scripted input for one frame at a time. MenuSelection holds the state the pieces share:
 * navigation fills it, a scene button acts only while it is the selected object, and a panel
 * toggle may clear it. Navigation clears the selection when it starts, so a test that wants both
 * must select after build().
 */
#include "game/combat/hud/hud_menus.h"

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "game/combat/template_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kTarget = "MenuTarget";

// A menu scene: the selection, a "Play" button that loads kTarget, an "Options" element and a "Panel"
// with a button that toggles it. Navigation is added only when asked for.
class HudMenusTest : public TemplateFixture {
 protected:
  // Describes a scene by value. The helpers return a changed copy, so calls can be chained from a
  // fresh Menu{} without affecting one another.
  struct Menu {
    bool navigation = false;
    bool selection = true;
    const char* preselected = nullptr;
    bool resetSelectionAfterClick = true;
    bool toggleTarget = true;

    Menu withNavigation() const { return with(&Menu::navigation, true); }
    Menu withoutPieces() const { return with(&Menu::selection, false).with(&Menu::toggleTarget, false); }
    Menu keepingSelection() const { return with(&Menu::resetSelectionAfterClick, false); }
    Menu selecting(const char* name) const {
      Menu m = *this;
      m.preselected = name;
      return m;
    }
    // The member pointer picks the flag to change, which lets one function serve the named helpers
    // above.
    Menu with(bool Menu::*field, bool value) const {
      Menu m = *this;
      m.*field = value;
      return m;
    }
  };

  void build(const Menu& menu) {
    // An empty scene is enough, as the tests only ask whether the menu was left. It has to be
    // registered, because a button with an unknown scene name stays where it is.
    engine_.scenes().add(kTarget, [](engine::Scene&) {});
    load("Menu", [menu](engine::Scene& s) {
      // Stays null when the menu is to have no selection, and the preselection below is then
      // skipped.
      MenuSelection* selection =
          menu.selection ? &s.createObject("EventSystem").addComponent<MenuSelection>() : nullptr;
      engine::SceneObject& play = s.createObject("Play");
      play.addComponent<LoadSceneButton>().sceneName = kTarget;
      engine::SceneObject& options = s.createObject("Options");
      engine::SceneObject& panel = s.createObject("Panel");
      auto& toggle = s.createObject("PanelButton").addComponent<ToggleObjectButton>();
      if (menu.toggleTarget) toggle.objectToToggle = panel.handle();
      toggle.resetSelectionAfterClick = menu.resetSelectionAfterClick;
      if (menu.navigation)
        s.createObject("Navigation").addComponent<MenuNavigation>().defaultSelection = play.handle();
      if (selection != nullptr && menu.preselected != nullptr) {
        // Any name other than "Play" selects the options element, which has no button action of
        // its own.
        selection->select(std::string(menu.preselected) == "Play" ? &play : &options);
      }
    });
  }
  void press(const char* button) {
    engine::scriptedInput(engine_)->setButton(button, true);
    frames(1);
    // The frame with the button up ends the press, so that two calls in a row count as two
    // separate presses.
    engine::scriptedInput(engine_)->setButton(button, false);
    frames(1);
  }
  void lean(const char* axis, float value) {
    engine::scriptedInput(engine_)->setAxis(axis, value);
    frames(1);
    // Returns the axis to rest, so the lean does not reach into later steps.
    engine::scriptedInput(engine_)->setAxis(axis, 0.0f);
    frames(1);
  }
  std::string selected() {
    // Needs a scene with a MenuSelection. An empty name stands for no selection.
    const engine::SceneObject* o = MenuSelection::of(scene())->selected();
    return o != nullptr ? o->name() : "";
  }
  bool inMenu() { return scene().name() == "Menu"; }
};

TEST_F(HudMenusTest, SubmitLoadsTheSceneOnlyFromTheSelectedButton) {
  struct Case {
    const char* selected;
    const char* button;
    bool loads;
  };
  // Only the first case has both the right selection and the right button; each of the others
  // spoils one of the two.
  for (const Case& c : {Case{"Play", "Submit", true}, Case{"Options", "Submit", false},
                        Case{nullptr, "Submit", false}, Case{"Play", "Cancel", false}}) {
    build(Menu{}.selecting(c.selected));
    press(c.button);
    EXPECT_EQ(inMenu(), !c.loads) << (c.selected != nullptr ? c.selected : "none") << " " << c.button;
  }
}

TEST_F(HudMenusTest, AButtonWithAnUnknownSceneStaysAndSaysSo) {
  build(Menu{});
  auto& button = *object("Play").getComponent<LoadSceneButton>();
  // Changed after the load, so the button must look at its name when it is used. The call is made
  // directly, which leaves selection and input out of the test.
  button.sceneName = "Nowhere";
  button.LoadTargetScene();
  frames(1);
  EXPECT_TRUE(inMenu());
  EXPECT_TRUE(logged("Scene \"Nowhere\" is not registered; staying in the current scene"));
}

TEST_F(HudMenusTest, NavigationFreesThePointerAndClearsTheSelectionAtStart) {
  auto* input = engine_.system<engine::Input>();
  // Set to the opposite of what is expected before the scene loads, so the change can only come
  // from the navigation's start.
  input->setPointerLocked(true);
  input->setPointerVisible(false);
  build(Menu{}.withNavigation().selecting("Options"));
  EXPECT_FALSE(input->pointerLocked());
  EXPECT_TRUE(input->pointerVisible());
  EXPECT_EQ(selected(), "");
}

TEST_F(HudMenusTest, AKeyOrPadSelectsTheDefaultOnlyWhenNothingIsSelected) {
  struct Case {
    const char* name;
    const char* axis;  // or the button "Submit" when none
    float value;
    const char* preselected;
    const char* expected;
  };
  for (const Case& c :
       {Case{"submit", nullptr, 0.0f, nullptr, "Play"}, Case{"right", "Horizontal", 1.0f, nullptr, "Play"},
        Case{"down", "Vertical", -1.0f, nullptr, "Play"}, Case{"idle", "Vertical", 0.0f, nullptr, ""},
        Case{"kept", nullptr, 0.0f, "Options", "Options"}}) {
    build(Menu{}.withNavigation());
    // Done after build(), because a selection made in the scene builder would be cleared when
    // navigation starts.
    if (c.preselected != nullptr) MenuSelection::of(scene())->select(&object(c.preselected));
    if (c.axis != nullptr) {
      lean(c.axis, c.value);
    } else {
      press("Submit");
    }
    EXPECT_EQ(selected(), c.expected) << c.name;
    // Holds for the submit cases too: the press that selects the default button does not also
    // press it, and the options element loads nothing.
    EXPECT_TRUE(inMenu()) << c.name;
  }
}

TEST_F(HudMenusTest, TheFirstSubmitSelectsTheDefaultButtonAndTheSecondPressesIt) {
  build(Menu{}.withNavigation());
  press("Submit");
  EXPECT_EQ(selected(), "Play");
  EXPECT_TRUE(inMenu());
  // Now the button is already selected when the press arrives, so the same input loads the scene.
  press("Submit");
  EXPECT_FALSE(inMenu());
}

TEST_F(HudMenusTest, CancelClosesTheToggledPanelAndAClickMaySwitchItBack) {
  for (const bool reset : {true, false}) {
    // Built without navigation, so the selection made in the scene builder is still there when the
    // test begins.
    build(reset ? Menu{}.selecting("Options") : Menu{}.selecting("Options").keepingSelection());
    auto& toggle = *object("PanelButton").getComponent<ToggleObjectButton>();
    // The panel starts active, which gives "Cancel" something to close.
    press("Cancel");
    EXPECT_FALSE(object("Panel").activeSelf()) << reset;
    EXPECT_EQ(selected(), reset ? "" : "Options") << reset;

    // Already closed: "Cancel" does nothing, the selection included.
    MenuSelection::of(scene())->select(&object("Options"));
    press("Cancel");
    EXPECT_EQ(selected(), "Options") << reset;

    // Switching the panel by a click follows the same rule as closing it: the selection is dropped
    // only if the button is set to reset it.
    toggle.SetObjectActive(true);
    EXPECT_TRUE(object("Panel").activeSelf()) << reset;
    EXPECT_EQ(selected(), reset ? "" : "Options") << reset;
  }
}

TEST_F(HudMenusTest, MenusWithoutTheirPiecesRunWithoutHarm) {
  // Navigation stays, but there is no selection to fill and the panel button has no target, so
  // each input below meets a missing piece.
  build(Menu{}.withNavigation().withoutPieces());
  press("Submit");
  press("Cancel");
  lean("Horizontal", 1.0f);
  object("PanelButton").getComponent<ToggleObjectButton>()->SetObjectActive(true);
  EXPECT_TRUE(inMenu());
  EXPECT_TRUE(logLines_.empty());
}

TEST_F(HudMenusTest, AToggleTellsItsListenersOfEachChangeOnly) {
  // The toggle starts off, so the first call reports true and the repeat reports nothing. The
  // quiet change to off is not heard, which makes setIsOn(false) no change at all. The last call
  // reports true again, hence two entries and no false.
  build(Menu{});
  auto& toggle = object("Options").addComponent<HudToggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.subscribe([&heard](bool on) { heard.push_back(on); });
  toggle.setIsOn(true);
  toggle.setIsOn(true);
  toggle.setIsOnWithoutNotify(false);
  toggle.setIsOn(false);
  toggle.setIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
  EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace game::testing
