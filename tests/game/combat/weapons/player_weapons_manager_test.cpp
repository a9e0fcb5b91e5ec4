/*
 * Checks how a player's weapon slots are filled, switched and refused, and how a pickup hands over
 * a weapon. arm makes the weapon templates, loads a player whose manager may start with some of
 * them, and runs one frame. Switching is a small state machine that advances with frames: the old
 * weapon is put down, the active index changes, and the new one is raised.
 */
#include "game/combat/weapons/player_weapons_manager.h"

#include "game/combat/player/pickup.h"
#include "game/combat/player/player_character_controller.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/weapon_controller.h"

namespace game::testing {
namespace {

// Must differ from engine::kDefaultLayer, or the pickup test could not tell a moved part from one
// left alone.
constexpr int kPickupLayer = 5;

class PlayerWeaponsManagerTest : public TemplateFixture {
 protected:
  // Six weapon templates; the manager starts with none.
  PlayerWeaponsManager& arm(float switchDelay, int startingCount = 0) {
    for (int i = 0; i < 6; ++i) {
      auto& t = engine_.resources().addTemplate("Weapons/W" + std::to_string(i), "W" + std::to_string(i));
      t.addComponent<WeaponController>().weaponName = "W" + std::to_string(i);
      templates_.push_back(t.handle());
    }
    // The builder reads templates_ through this, so the list has to be filled before load runs.
    // startingCount must not exceed the six templates made above.
    load("WeaponsRange", [this, switchDelay, startingCount](engine::Scene& s) {
      auto& player = s.createObject("Player");
      auto& m = player.addComponent<PlayerWeaponsManager>();
      m.weaponSwitchDelay = switchDelay;
      m.weaponParentSocket = s.createObject("Socket", &player).handle();
      for (int i = 0; i < startingCount; ++i)
        m.startingWeapons.push_back(templates_[static_cast<std::size_t>(i)]);
    });
    frames(1);
    return *object("Player").getComponent<PlayerWeaponsManager>();
  }
  std::vector<engine::Handle<engine::SceneObject>> templates_;
};

struct SwitchCase {
  int from;
  bool ascending;
  int expected;
};

// Removing slots 1, 3 and 4 leaves 0, 2 and 5 filled. Going up from 2 skips 3 and 4 to reach 5;
// going up from 5 runs past the last slot and wraps to 0; going down from 0 wraps to 5.
TEST_F(PlayerWeaponsManagerTest, SwitchChoosesTheNearestFilledSlotAndWrapsAround) {
  PlayerWeaponsManager& m = arm(0.0f);
  for (const auto& t : templates_) ASSERT_TRUE(m.AddWeapon(*t));
  for (int slot : {1, 3, 4}) ASSERT_TRUE(m.RemoveWeapon(*m.GetWeaponAtSlotIndex(slot)));
  frames(2);
  for (const SwitchCase& c : {SwitchCase{2, true, 5}, SwitchCase{2, false, 0}, SwitchCase{5, true, 0},
                              SwitchCase{0, false, 5}, SwitchCase{0, true, 2}}) {
    m.SwitchToWeaponIndex(c.from);
    // With no delay, lowering and raising take one frame each, so three frames are enough to
    // settle before the index is read.
    frames(3);
    ASSERT_EQ(m.activeWeaponIndex, c.from);
    m.SwitchWeapon(c.ascending);
    frames(3);
    EXPECT_EQ(m.activeWeaponIndex, c.expected) << "from " << c.from << (c.ascending ? " up" : " down");
    EXPECT_EQ(m.switchState(), WeaponSwitchState::Up);
    EXPECT_TRUE(m.GetActiveWeapon()->isWeaponActive);
  }
}

// A negative difference gets nine added: 5 up to 0 is -5 + 9 = 4, and 2 down to 5 is -3 + 9 = 6.
// From -1 up to 8 the difference is already 9 and stays.
TEST_F(PlayerWeaponsManagerTest, DistancesCountAroundNineSlots) {
  EXPECT_EQ(PlayerWeaponsManager::GetDistanceBetweenWeaponSlots(5, 0, true), 4);
  EXPECT_EQ(PlayerWeaponsManager::GetDistanceBetweenWeaponSlots(2, 5, false), 6);
  EXPECT_EQ(PlayerWeaponsManager::GetDistanceBetweenWeaponSlots(-1, 8, true), 9);
}

// Each half of the switch lasts 1 s, or 64 frames, so checks after 63 frames and one more pin the
// exact frame of the change. The active index moves at the midpoint, when the old weapon has been
// lowered.
TEST_F(PlayerWeaponsManagerTest, ASwitchLowersInOneDelayAndRaisesInAnother) {
  PlayerWeaponsManager& m = arm(1.0f, 2);
  EXPECT_EQ(m.activeWeaponIndex, 0);
  frames(64);
  ASSERT_EQ(m.switchState(), WeaponSwitchState::Up);

  m.SwitchWeapon(true);
  // The state changes inside SwitchWeapon itself, before any frame runs.
  EXPECT_EQ(m.switchState(), WeaponSwitchState::PutDownPrevious);
  frames(63);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::PutDownPrevious);
  EXPECT_EQ(m.activeWeaponIndex, 0);
  frames(1);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::PutUpNew);
  EXPECT_EQ(m.activeWeaponIndex, 1);
  EXPECT_FALSE(m.GetWeaponAtSlotIndex(0)->isWeaponActive);
  frames(63);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::PutUpNew);
  frames(1);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::Up);
}

TEST_F(PlayerWeaponsManagerTest, WithNoDelayBothStepsTakeConsecutiveFrames) {
  PlayerWeaponsManager& m = arm(0.0f, 2);
  frames(2);
  m.SwitchWeapon(true);
  frames(1);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::PutUpNew);
  frames(1);
  EXPECT_EQ(m.switchState(), WeaponSwitchState::Up);
  EXPECT_EQ(m.activeWeaponIndex, 1);
}

// W0 is carried from the start and the list grows to nine templates, so the loop adds eight and
// fills the nine slots. The three added here share the object name "X" and are still accepted, so
// that name does not make a weapon a duplicate.
TEST_F(PlayerWeaponsManagerTest, AWeaponCarriedOrATenthIsRefused) {
  PlayerWeaponsManager& m = arm(0.0f, 1);
  EXPECT_FALSE(m.AddWeapon(*templates_[0]));
  for (int i = 0; i < 3; ++i) {
    auto& t = engine_.resources().addTemplate("Weapons/X" + std::to_string(i), "X");
    t.addComponent<WeaponController>();
    templates_.push_back(t.handle());
  }
  for (std::size_t i = 1; i < templates_.size(); ++i) EXPECT_TRUE(m.AddWeapon(*templates_[i]));
  auto& tenth = engine_.resources().addTemplate("Weapons/Tenth", "Tenth");
  tenth.addComponent<WeaponController>();
  EXPECT_FALSE(m.AddWeapon(tenth));
}

TEST_F(PlayerWeaponsManagerTest, AWeaponPickupArmsThePlayerOnceAndLeavesHiddenPartsOnTheirLayer) {
  PlayerWeaponsManager& weapons = arm(0.0f);
  engine::Scene& s = scene();
  auto& player = *s.findObject("Player");
  auto& controller = player.addComponent<PlayerCharacterController>();
  engine::SceneObject& crate = s.createObject("BlasterCrate");
  crate.setLayer(kPickupLayer);
  crate.addComponent<Pickup>();
  engine::SceneObject& model = s.createObject("Model", &crate);
  engine::SceneObject& glow = s.createObject("Glow", &model);
  engine::SceneObject& spare = s.createObject("Spare", &crate);
  spare.setActive(false);
  for (engine::SceneObject* o : {&model, &glow, &spare}) o->setLayer(kPickupLayer);
  // Added after the children have their layers and the spare part is hidden, so its first frame
  // finds the tree as the checks below expect it.
  crate.addComponent<WeaponPickup>().weaponPrefab = templates_[0];
  frames(1);
  EXPECT_EQ(crate.layer(), kPickupLayer) << "its own object keeps its layer";
  EXPECT_EQ(model.layer(), engine::kDefaultLayer);
  EXPECT_EQ(glow.layer(), engine::kDefaultLayer);
  EXPECT_EQ(spare.layer(), kPickupLayer) << "a hidden part keeps its own";

  crate.getComponent<WeaponPickup>()->OnPicked(controller);
  frames(2);
  EXPECT_EQ(weapons.activeWeaponIndex, 0);
  EXPECT_EQ(s.findAny("BlasterCrate"), nullptr);
}

}  // namespace
}  // namespace game::testing
