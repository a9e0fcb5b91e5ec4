/*
 * Checks the HUD items that show a ship's module: its label, one of its icons and, for weapons,
 * the levels of the resources it spends. A mount feeds a display, which passes each newly mounted
 * module on to its item. The tests drive the item directly, or cycle the mount and read the label
 * and image that result. The weapon item is built by hand in the last test, with one row per
 * resource, and is fed without a mount or display.
 */
#include "game/space/framework/weapons/hud_module_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_label.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/weapons/weapon.h"

namespace game::zeltra {
namespace {

// A mount holding a laser (two icons) and a beam (one icon), and a display item showing icon 1, the
// laser from the start.
class HUDModuleDisplayTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::Resources& r = s.engine().resources();
      // The sprite's texture carries the same name as its resource, so a test can tell from the
      // shown image which icon was picked.
      auto icon = [&r](const std::string& name) {
        return r.add("Test/" + name, std::make_unique<engine::Sprite>("Test/" + name, engine::Vec2(32.0f)));
      };
      engine::SceneObject& mountObject = s.createObject("Mount");
      auto& mount = mountObject.addComponent<ModuleMount>();
      auto& laser = s.createObject("Laser", &mountObject).addComponent<Module>();
      laser.m_ID = "Laser";
      laser.label = "LASER";
      laser.sprites = {icon("LaserSmall"), icon("LaserLarge")};
      auto& beam = s.createObject("Beam", &mountObject).addComponent<Module>();
      beam.m_ID = "Beam";
      beam.label = "BEAM";
      beam.sprites = {icon("BeamSmall")};

      engine::SceneObject& itemObject = s.createObject("Item");
      auto& item = itemObject.addComponent<HUDModuleDisplayItem>();
      s.createObject("Label", &itemObject).addComponent<engine::TextLabel>();
      // The text component sits on the same object as the label, and what it is given shows up in
      // that label's text, which is where the tests read it.
      item.labelText = engine::Handle<TamrikText>(&s.findAny("Label")->addComponent<TamrikText>());
      item.m_Image =
          engine::Handle<engine::Image>(&s.createObject("Icon", &itemObject).addComponent<engine::Image>());
      // The item's icon index is left at its default, which picks the second of the laser's two
      // icons.
      item.startingModuleToDisplay = engine::Handle<Module>(&laser);
      auto& display = s.createObject("Display").addComponent<HUDModuleDisplay>();
      display.moduleDisplayItem = engine::Handle<HUDModuleDisplayItem>(&item);
      display.moduleMount = engine::Handle<ModuleMount>(&mount);
    });
    frames(1);
  }
  std::string label() { return component<engine::TextLabel>("Label").text; }
  engine::Image& icon() { return component<engine::Image>("Icon"); }
  HUDModuleDisplayItem& item() { return component<HUDModuleDisplayItem>("Item"); }
};

TEST_F(HUDModuleDisplayTest, TheMountedModulesLabelAndIconShowAndAnIconPastTheListIsHidden) {
  EXPECT_EQ(label(), "LASER");
  EXPECT_TRUE(icon().enabled());
  EXPECT_EQ(icon().sprite->texture, "Test/LaserLarge");
  EXPECT_TRUE(item().IsDisplaying(&component<Module>("Laser")));

  item().DisplayModule(&component<Module>("Beam"));
  EXPECT_EQ(label(), "BEAM");
  EXPECT_FALSE(icon().enabled()) << "the beam has no icon 1";
  // The laser does have icons, so only the index can be the reason for the hidden image here.
  item().imageSpriteIndex = -1;
  item().DisplayModule(&component<Module>("Laser"));
  EXPECT_FALSE(icon().enabled()) << "a negative index finds no icon either";

  // Label and image stay as they were. An item without a module does not count as displaying null
  // either.
  item().DisplayModule(nullptr);
  EXPECT_FALSE(item().IsDisplaying(nullptr));
  EXPECT_EQ(label(), "LASER") << "none only forgets the module";
}

TEST_F(HUDModuleDisplayTest, CyclingTheMountHidesTheItemWhileItsContentsFollowTheNewModule) {
  // With two modules on the mount, one step leads from the laser to the beam and a second one back
  // to the laser.
  component<ModuleMount>("Mount").Cycle(true);
  EXPECT_FALSE(object("Item").activeSelf());
  EXPECT_EQ(label(), "BEAM");
  component<ModuleMount>("Mount").Cycle(true);
  EXPECT_FALSE(object("Item").activeSelf()) << "a mount does not show the item again";
  EXPECT_EQ(label(), "LASER");

  HUDModuleDisplay& display = component<HUDModuleDisplay>("Display");
  // The next cycle moves the mount on to the beam, so a display still listening would change the
  // label to BEAM.
  display.SetModuleMount(nullptr);
  component<ModuleMount>("Mount").Cycle(true);
  EXPECT_EQ(label(), "LASER") << "the old mount is no longer followed";
}

TEST_F(HUDModuleDisplayTest, AWeaponsDisplayShowsTheLevelsOfTheResourcesItSpendsAndHidesTheOthers) {
  engine::Resources& r = engine_.resources();
  const auto ammo = r.add("Test/Ammo", std::make_unique<ResourceType>());
  const auto heat = r.add("Test/Heat", std::make_unique<ResourceType>());
  engine::SceneObject& cannon = scene().createObject("Cannon");
  cannon.addComponent<Module>().label = "CANNON";
  auto& weapon = cannon.addComponent<Weapon>();
  auto& magazine = cannon.addComponent<ResourceContainer>();
  magazine.resourceType = ammo;
  // The handler ties the weapon to its magazine, and through it to the ammo type. A row is shown
  // when a handler of the weapon has the row's type.
  ResourceHandler handler;
  handler.resourceContainer = engine::Handle<ResourceContainerBase>(&magazine);
  weapon.resourceHandlers = {handler};

  engine::SceneObject& itemObject = scene().createObject("WeaponItem");
  auto& item = itemObject.addComponent<HUDWeaponModuleDisplayItem>();
  // Puts the label, image, bar and text of a row on one object, so a single name finds them all.
  // That object is also the one switched on and off.
  const auto line = [this, &itemObject](const char* name, engine::Handle<ResourceType> type) {
    engine::SceneObject& row = scene().createObject(name, &itemObject);
    row.addComponent<engine::TextLabel>();
    auto& bar = row.addComponent<UIFillBarController>();
    bar.barImage = engine::Handle<engine::Image>(&row.addComponent<engine::Image>());
    UIResourceDisplayItem display;
    display.resourceType = type;
    display.toggleObject = row.handle();
    display.resourceDisplayText = engine::Handle<TamrikText>(&row.addComponent<TamrikText>());
    display.resourceDisplayBar = engine::Handle<UIFillBarController>(&bar);
    return display;
  };
  item.resourceDisplayItems = {line("AmmoLine", ammo), line("HeatLine", heat), line("NoKindLine", {})};
  frames(1);
  // The magazine starts full at 100, so 45 are left, which gives the text 45/100 and a bar filled
  // to 0.45.
  magazine.AddRemove(-55.0f);

  EXPECT_FALSE(item.CanDisplayModule(&component<Module>("Laser"))) << "no weapon on the laser here";
  // The item turns down a module without a weapon and goes on displaying nothing.
  item.DisplayModule(&component<Module>("Laser"));
  EXPECT_FALSE(item.IsDisplaying(&component<Module>("Laser")));
  item.DisplayModule(&component<Module>("Cannon"));
  // No frame runs after the module is set, so the rows are brought up to date by hand.
  item.UpdateDisplay();
  EXPECT_TRUE(object("AmmoLine").activeSelf());
  EXPECT_EQ(component<engine::TextLabel>("AmmoLine").text, "45/100");
  EXPECT_FLOAT_EQ(component<engine::Image>("AmmoLine").fillAmount(), 0.45f);
  EXPECT_FALSE(object("HeatLine").activeSelf()) << "the cannon spends no heat";
  // A row without a resource type matches no handler and stays hidden.
  EXPECT_FALSE(object("NoKindLine").activeSelf());
}

}  // namespace
}  // namespace game::zeltra
