#include "scenes/space/space_level.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/stored_keys.h"
#include "game/core/world_table.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/radar/trackable.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/level/invisibility_cloak.h"
#include "game/space/level/shooting_ai_pyrmoth.h"
#include "game/space/level/space_velmor_gate.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

namespace zeltra = game::zeltra;

class SpaceLevelTest : public testing::HomeWorldFixture {
 protected:
  void loadSpace() {
    engine_.loadScene(std::string(scenes::kSpace));
    frames(1);
  }
  bool has(const std::string& name) { return scene().findAny(name) != nullptr; }
  std::string aboard() {
    const zeltra::Vehicle* v = object("Player").getComponent<zeltra::GameAgent>()->CurrentVehicle();
    return v != nullptr ? v->object().name() : "";
  }
};

// Everything the gate manager and its companions look up by name is in the level, the player flies
// his ship from the first frame, and the touch controls' pieces are there once they are shown.
TEST_F(SpaceLevelTest, TheLevelHoldsWhatItsGateAndCompanionsLookUp) {
  loadSpace();
  EXPECT_EQ(scene().findComponents<SpaceVelmorGate>().size(), 1u);
  engine::SceneObject& ship = object("PlayerVehicle");
  EXPECT_TRUE(ship.hasTag("Player"));
  ASSERT_NE(ship.getComponent<zeltra::Vehicle>(), nullptr);
  EXPECT_EQ(aboard(), "PlayerVehicle");
  for (const char* name : {"Music1", "Music2", "Music3", "Music6", "SkarvelLoop", "HyperWindow",
                           "glimskiffcloak2", "KorvashImpact"}) {
    EXPECT_NE(object(name).getComponent<engine::SoundSource>(), nullptr) << name;
  }
  for (const char* name : {"Health", "HUDCursorTrue", "Reticle", "AutoDialButton", "InvisibleButton"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  EXPECT_EQ(object("AutoDialButton").getComponent<engine::Image>()->sprite->path(), "Images/Ferme2");
  for (const char* name : {"Style 2", "ObjectifTitle", "ObjectifText", "ShipGeometry", "CloakEnergy"}) {
    EXPECT_TRUE(has(name)) << name;
  }
  EXPECT_NE(object("Pyrmoth").getComponent<ShootingAiPyrmoth>(), nullptr);
  EXPECT_NE(object("CapitalShip_Enemy").getComponent<zeltra::Vehicle>(), nullptr);
  for (const char* name : {"EnemyCapitalShip (1)", "EnemyCapitalShip (2)"}) EXPECT_TRUE(has(name)) << name;
  for (const char* name : {"CapitalShip_Enemy1", "CapitalShip_Enemy2"}) {
    EXPECT_FALSE(object(name).getComponent<zeltra::Trackable>()->activated) << name << " waits off the radar";
  }
  EXPECT_NE(object("PlayerVehicle").getComponent<Invisibility_Cloak>(), nullptr);
  click("TouchToggle");
  for (const char* name : {"PrimaryFireButton", "FlightControlStickBg", "RollButtons", "SecondaryFireButton",
                           "ThrottleSlider", "CameraButton"}) {
    EXPECT_TRUE(has(name)) << name;
  }
}

// I cloaks the fighter: its own model gives way to the see-through twin, its energy drains and its hull
// does not, and I again brings the model back.
TEST_F(SpaceLevelTest, TheCloakKeyHidesTheFightersOwnModelAndBringsItBack) {
  loadSpace();
  const auto key = [this] {
    engine::scriptedInput(engine_)->setKey(engine::Key::I, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(engine::Key::I, false);
    frames(1);
  };
  auto& hull = *object("PlayerVehicle").getComponent<zeltra::Damageable>();
  key();
  EXPECT_TRUE(gateState(World::Space).story.ReallyInvisible);
  EXPECT_FALSE(object("Hull").activeInHierarchy());
  EXPECT_TRUE(object("ShipCloaked").activeInHierarchy());
  frames(64);
  EXPECT_EQ(hull.CurrentHealth(), hull.HealthCapacity()) << "only the cloak's energy drains";
  key();
  frames(40);
  EXPECT_FALSE(gateState(World::Space).story.ReallyInvisible);
  EXPECT_TRUE(object("Hull").activeInHierarchy());
  EXPECT_FALSE(object("ShipCloaked").activeInHierarchy());
}

// Within 2000 units the mothership comes after the ship over its lane, the chase music on.
TEST_F(SpaceLevelTest, TheMothershipChasesTheShipOverItsLane) {
  loadSpace();
  engine::SceneObject& mothership = object("Pyrmoth");
  engine::SceneObject& ship = object("PlayerVehicle");
  ship.setPosition(mothership.position() + engine::Vec3(0.0f, 100.0f, -1500.0f));
  frames(1);
  const float before = glm::distance(mothership.position(), ship.position());
  seconds(6.0f);
  EXPECT_LT(glm::distance(mothership.position(), ship.position()), before - 100.0f);
  EXPECT_TRUE(object("Music6").getComponent<engine::SoundSource>()->isPlaying());
}

// The hull bar follows the hull, and a hull shot to nothing ends the ship, which the framework's vehicle
// records as the player's death.
TEST_F(SpaceLevelTest, AHullShotToNothingDestroysTheShipAndRecordsTheDeath) {
  loadSpace();
  auto& hull = *object("PlayerVehicle").getComponent<zeltra::Damageable>();
  hull.SetHealth(hull.HealthCapacity() * 0.25f);
  frames(1);
  EXPECT_NEAR(object("Health").getComponent<engine::Image>()->fillAmount(), 0.25f, 1e-4f);
  hull.Damage(hull.HealthCapacity(), object("PlayerVehicle").position(), {}, {});
  EXPECT_TRUE(object("PlayerVehicle").getComponent<zeltra::Vehicle>()->Destroyed());
  EXPECT_EQ(store().getString(keys::kSkarvelDeath), "True");
}

// From the home world the gate ship's own dial and flight take the seated player into its horizon and
// on to the space level.
TEST_F(SpaceLevelTest, TheGateShipFliesThePlayerFromTheHomeWorldToTheSpaceLevel) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  object("RigidBodyFPSController").setLocalPosition({0.5f, 0.0f, -1.5f});  // beside the seat
  frames(1);
  tap("Mesh6");
  const double began = engine_.time().time;
  while (scene().name() == scenes::kHomeWorld && engine_.time().time - began < 60.0) frames(1);
  ASSERT_EQ(scene().name(), scenes::kSpace) << "after " << engine_.time().time - began << " s";
  frames(1);
  EXPECT_EQ(aboard(), "PlayerVehicle");
}

}  // namespace
}  // namespace game
