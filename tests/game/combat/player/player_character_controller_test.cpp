/*
 * Checks the player controller's rules for landing, crouching, dying and aiming in small scenes
 * with a floor and, where needed, weapons. Tests place the player or set its state directly, run
 * enough frames for the controller to react, and then read health, flags, sounds or the weapon
 * switch state. Changes that must take effect at once are read before another frame runs.
 */
#include "game/combat/player/player_character_controller.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/physics/collider.h"
#include "game/combat/common/health.h"
#include "game/combat/template_fixture.h"
#include "game/combat/weapons/player_weapons_manager.h"
#include "game/combat/weapons/weapon_controller.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game {
namespace {

constexpr engine::Vec3 kFloorSize{20.0f, 1.0f, 20.0f};

// The floor's top lies at height 0 and the player starts right on it. The floor reaches 10 units
// from the centre in each direction, so a player further out has nothing below.
void buildFloorAndPlayer(engine::Scene& scene) {
  engine::SceneObject& floor = scene.createObject("Floor");
  floor.setPosition({0.0f, -0.5f, 0.0f});
  scenes::kit::boxCollider(floor, kFloorSize);
  scenes::kit::templatePlayer(scene, {0.0f, 0.0f, 0.0f});
}

void buildFloorAndArmedPlayer(engine::Scene& scene) {
  buildFloorAndPlayer(scene);
  // The weapons are attached to an existing player found by name, so the player has to be built
  // first.
  scenes::kit::templateWeapons(scene, *scene.findAny("Player"));
}

class PlayerCharacterControllerTest : public testing::TemplateFixture {
 protected:
  PlayerCharacterController& player() { return *object("Player").getComponent<PlayerCharacterController>(); }
  Health& health() { return *object("Player").getComponent<Health>(); }
  PlayerWeaponsManager& weapons() { return *object("Player").getComponent<PlayerWeaponsManager>(); }
  // The clip of the newest voice started, whatever played it.
  std::string lastSound() {
    // The cast depends on the engine under test running with the null audio backend, which keeps a
    // list of the voices started instead of playing them.
    const auto& backend =
        static_cast<const engine::NullAudioBackend&>(engine_.system<engine::AudioSystem>()->backend());
    return backend.started().empty() ? std::string() : backend.started().back().clipPath;
  }
  // Past one weapon switch delay at 1/64 s a frame.
  void waitOneSwitch() { frames(static_cast<int>(weapons().weaponSwitchDelay / kFrame) + 2); }
};

TEST_F(PlayerCharacterControllerTest, FallDamageTable) {
  struct Row {
    float landingSpeed;
    bool receives;
    float damage;
    const char* sound;
  };
  // A landing at 10 is still free, 20 costs 30 and 30 costs 50. The row at 45 shows that damage
  // stops rising there, and the last row that switching damage off also brings back the ordinary
  // landing sound.
  const Row rows[] = {{10, true, 0, "Sounds/Land"},
                      {20, true, 30, "Sounds/FallDamage"},
                      {30, true, 50, "Sounds/FallDamage"},
                      {45, true, 50, "Sounds/FallDamage"},
                      {20, false, 0, "Sounds/Land"}};
  for (const Row& row : rows) {
    // Loading the scene anew for each row gives a player with full health, so damage does not add
    // up across rows.
    load("Fall", buildFloorAndPlayer);
    frames(20);  // past the grounding pause after load, standing
    ASSERT_TRUE(player().isGrounded);
    player().recievesFallDamage = row.receives;
    player().gravityDownForce = 0.0f;  // lands at exactly the speed it was given
    object("Player").setPosition({0.0f, 2.0f, 0.0f});
    player().characterVelocity = {0.0f, -row.landingSpeed, 0.0f};
    // At least two frames run before grounding ends the loop, because the flag may still hold its
    // value from standing before the player was lifted. The limit of 64 keeps a player who never
    // lands from looping forever.
    for (int i = 0; i < 64 && !(player().isGrounded && i > 1); ++i) frames(1);
    ASSERT_TRUE(player().isGrounded) << row.landingSpeed;
    EXPECT_FLOAT_EQ(health().maxHealth - health().currentHealth, row.damage) << row.landingSpeed;
    EXPECT_EQ(lastSound(), row.sound) << row.landingSpeed;
  }
}

TEST_F(PlayerCharacterControllerTest, StandingUpIsRefusedOnlyUnderSomethingLow) {
  load("Crouch", buildFloorAndPlayer);
  frames(20);
  ASSERT_TRUE(player().isGrounded);
  ASSERT_TRUE(player().SetCrouchingState(true, false));
  // Crouching is given half a second to take effect before the player is asked to stand again.
  frames(32);
  EXPECT_TRUE(player().SetCrouchingState(false, false)) << "the floor underfoot is no obstruction";
  EXPECT_FALSE(player().isCrouching);

  ASSERT_TRUE(player().SetCrouchingState(true, false));
  frames(32);
  engine::SceneObject& beam = scene().createObject("Beam");
  // The beam is 0.2 thick and centred at 1.5, so its underside is at 1.4: clear of the crouched
  // player but in the way of one standing up.
  beam.setPosition({0.0f, 1.5f, 0.0f});
  scenes::kit::boxCollider(beam, {2.0f, 0.2f, 2.0f});
  frames(1);
  // A refusal shows in two ways, as a false result and as a crouching state that stays unchanged.
  EXPECT_FALSE(player().SetCrouchingState(false, false));
  EXPECT_TRUE(player().isCrouching);
}

TEST_F(PlayerCharacterControllerTest, BelowTheKillHeightThePlayerDiesOnce) {
  load("Fall", buildFloorAndPlayer);
  int deaths = 0;
  health().onDie.subscribe([&] { ++deaths; });
  // At x = 50 the player is well clear of the floor, and -60 is already below the kill height.
  // Several frames then pass down there, and the death event must still be raised just once.
  object("Player").setPosition({50.0f, -60.0f, 0.0f});
  frames(3);
  EXPECT_TRUE(player().isDead);
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(health().currentHealth, 0.0f);
}

TEST_F(PlayerCharacterControllerTest, AimingSlowsTheLookToTheAimingMultiplier) {
  load("Aim", buildFloorAndArmedPlayer);
  frames(1);
  player().aimingRotationMultiplier = 0.25f;
  weapons().isAiming = false;
  // The multiplier is worked out from the aiming flag at the time of the call, so no frame is
  // needed between setting the flag and reading it.
  EXPECT_FLOAT_EQ(player().RotationMultiplier(), 1.0f);
  weapons().isAiming = true;
  EXPECT_FLOAT_EQ(player().RotationMultiplier(), 0.25f);
}

TEST_F(PlayerCharacterControllerTest, DeathLowersTheWeaponAndLeavesNoneActive) {
  load("Death", buildFloorAndArmedPlayer);
  // The first weapon has to be fully raised before the death, or the switch states below would
  // start from the wrong place.
  waitOneSwitch();
  ASSERT_EQ(weapons().switchState(), WeaponSwitchState::Up);
  // The weapon is kept by reference because GetActiveWeapon returns null once the player has put
  // it away, and its own active flag is checked at the end.
  WeaponController& held = *weapons().GetActiveWeapon();
  ASSERT_TRUE(held.isWeaponActive);
  health().Kill();
  EXPECT_TRUE(player().isDead);
  // Dying starts the lowering within the Kill call. The active index is cleared later, when the
  // weapon is down, so these checks come in two stages with a wait between them.
  EXPECT_EQ(weapons().switchState(), WeaponSwitchState::PutDownPrevious);
  waitOneSwitch();
  EXPECT_EQ(weapons().switchState(), WeaponSwitchState::Down);
  EXPECT_EQ(weapons().activeWeaponIndex, -1);
  EXPECT_EQ(weapons().GetActiveWeapon(), nullptr);
  EXPECT_FALSE(held.isWeaponActive);
}

}  // namespace
}  // namespace game
