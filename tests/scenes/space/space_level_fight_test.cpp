#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "game/core/world_table.h"
#include "game/space/framework/ai/behaviour_selector.h"
#include "game/space/framework/ai/obstacle_avoidance_behaviour.h"
#include "game/space/framework/ai/spaceship_patrol_behaviour.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

namespace zeltra = game::zeltra;
using engine::Vec3;

const engine::SceneObject& rootOf(const engine::SceneObject& o) {
  const engine::SceneObject* r = &o;
  while (r->parent() != nullptr) r = r->parent();
  return *r;
}

// What a ship's hull has touched, by the name of the thing's root.
class Touches : public engine::ComponentOf<Touches> {
 public:
  std::vector<std::string> names;
  void onContactEnter(const engine::Collision& contact) override {
    if (const engine::SceneObject* other = contact.object()) names.push_back(rootOf(*other).name());
  }
};

// The space level with its first wave warped in.
class SpaceFightTest : public testing::HomeWorldFixture {
 protected:
  void loadSpace() {
    engine_.loadScene(std::string(scenes::kSpace));
    frames(1);
    const double until = engine_.time().time + 10.0;
    while (!warpedIn("Raider 3") && engine_.time().time < until) frames(1);
    ASSERT_TRUE(warpedIn("Raider 3"));
  }
  bool warpedIn(const std::string& name) {
    const engine::SceneObject* ship = scene().findAny(name);
    const auto* body = ship != nullptr ? ship->getComponent<engine::Rigidbody>() : nullptr;
    return body != nullptr && ship->activeInHierarchy() && !body->isKinematic();
  }
  zeltra::Vehicle& vehicle(const std::string& name) { return *object(name).getComponent<zeltra::Vehicle>(); }
  zeltra::Damageable& hull(const std::string& name) {
    return *object(name).getComponent<zeltra::Damageable>();
  }
  zeltra::Damageable& shield(const std::string& name) {
    return *object(name).findChild("Shield")->getComponent<zeltra::Damageable>();
  }
  zeltra::BehaviourSelector& pilot(const std::string& name) {
    return *object(name + " Pilot").getComponent<zeltra::BehaviourSelector>();
  }
  // A raider left floating where it is put, its pilot's hands off the stick.
  void hold(const std::string& name, Vec3 at) {
    pilot(name).setEnabled(false);
    object(name).getComponent<zeltra::VehicleEngines3D>()->enginesActivated = false;
    place(name, at, object(name).forward(), 0.0f);
  }
  void place(const std::string& name, Vec3 at, Vec3 heading, float speed) {
    engine::SceneObject& ship = object(name);
    ship.setPosition(at);
    ship.setRotation(engine::lookRotation(heading));
    auto& body = *ship.getComponent<engine::Rigidbody>();
    body.setVelocity(heading * speed);
    body.setAngularVelocity(Vec3(0.0f));
  }
  void key(engine::Key k, bool down) { engine::scriptedInput(engine_)->setKey(k, down); }
  template <class Done>
  bool runUntil(Done done, float limit) {
    const double until = engine_.time().time + limit;
    while (!done() && engine_.time().time < until) frames(1);
    return done();
  }
};

// A raider held 150 m down the middle of the view: the player's rounds, pulled onto it by the aim
// assist, take its shield to nothing first, the hull all the while untouched, then the hull, and the
// raider is gone. The pulse cannon fires while Space is held, the rail cannon a round a press.
TEST_F(SpaceFightTest, ThePlayersRoundsWearARaidersShieldThenItsHullDownToItsEnd) {
  const struct {
    const char* gun;
    engine::Key select;
    bool held;
  } guns[] = {{"pulse cannon", engine::Key::Digit1, true}, {"rail cannon", engine::Key::Digit2, false}};
  for (const auto& g : guns) {
    SCOPED_TRACE(g.gun);
    loadSpace();
    key(g.select, true);
    frames(1);
    key(g.select, false);
    const engine::SceneObject& eye = engine::findMainCamera(scene())->object();
    hold("Raider 1", eye.position() + 150.0f * eye.forward());
    for (const char* other : {"Raider 2", "Raider 3"}) hold(other, Vec3(3000.0f, 0.0f, 0.0f));
    const float fullHull = hull("Raider 1").HealthCapacity();
    bool shieldFirst = true;
    for (int frame = 0; frame < 64 * 20 && !vehicle("Raider 1").Destroyed(); ++frame) {
      key(engine::Key::Space, g.held || frame % 32 == 0);
      frames(1);
      if (!shield("Raider 1").Destroyed() && hull("Raider 1").CurrentHealth() < fullHull) shieldFirst = false;
    }
    key(engine::Key::Space, false);
    EXPECT_TRUE(shieldFirst) << "the hull took a round while the shield stood";
    EXPECT_TRUE(shield("Raider 1").Destroyed());
    EXPECT_TRUE(vehicle("Raider 1").Destroyed());
    EXPECT_FALSE(object("Raider 1").activeInHierarchy()) << "blown apart";
  }
}

// A fighter that keeps still is the first wave's: their rounds take its shield and then its hull, to
// nothing, within half a minute, and nothing but their rounds hurts it.
TEST_F(SpaceFightTest, TheRaidersRoundsWearTheStillFightersShieldThenItsHullDownToItsEnd) {
  loadSpace();
  std::vector<std::string> hitBy;
  bool shieldFirst = true;
  for (zeltra::Damageable* pool : {&hull("PlayerVehicle"), &shield("PlayerVehicle")}) {
    pool->onDamaged.subscribe([&](float, Vec3, const auto&, const engine::Handle<engine::SceneObject>& from) {
      hitBy.push_back(from ? from->name() : std::string("(nothing)"));
      if (!shield("PlayerVehicle").Destroyed() &&
          hull("PlayerVehicle").CurrentHealth() < hull("PlayerVehicle").HealthCapacity())
        shieldFirst = false;
    });
  }
  ASSERT_TRUE(runUntil([this] { return vehicle("PlayerVehicle").Destroyed(); }, 30.0f));
  EXPECT_TRUE(shieldFirst);
  ASSERT_FALSE(hitBy.empty());
  for (const std::string& by : hitBy) EXPECT_EQ(by.rfind("Raider ", 0), 0u) << by;
}

// A raider flying at 40 m/s straight at each of the level's own obstacles, from 250 m off, on a patrol
// that leads through it: its obstacle avoidance takes it round without a touch. Without the avoidance
// the same raider runs into each of them.
TEST_F(SpaceFightTest, RaidersFlyRoundTheLevelsObstacles) {
  const struct {
    const char* obstacle;  // what is in the way
    Vec3 across;           // the way the raider flies at it, in world axes
  } rows[] = {{"GateFront0", {0.0f, 0.0f, 0.0f}},
              {"CapitalShip_Enemy", {1.0f, 0.0f, 0.0f}},
              {"Pyrmoth", {1.0f, 0.0f, 0.0f}},
              {"Raider 2", {0.0f, 0.0f, 1.0f}}};
  for (const auto& row : rows) {
    for (const bool avoiding : {true, false}) {
      SCOPED_TRACE(std::string(row.obstacle) + (avoiding ? ", avoiding" : ", not avoiding"));
      loadSpace();
      // Nobody to fight: the player's ship far off, the other raiders held out of the way.
      object("PlayerVehicle").setPosition({0.0f, 0.0f, -8000.0f});
      hold("Raider 3", Vec3(3000.0f, 0.0f, 0.0f));
      engine::SceneObject& obstacle = object(row.obstacle);
      if (std::string(row.obstacle) == "Raider 2") {
        // Broadside on, its length across the way.
        hold("Raider 2", Vec3(0.0f, 300.0f, 900.0f));
        object("Raider 2").setRotation(engine::lookRotation(Vec3(1.0f, 0.0f, 0.0f)));
      } else {
        hold("Raider 2", Vec3(3000.0f, 100.0f, 0.0f));
      }
      frames(1);
      // The gate's face is met along the ring's axis.
      const Vec3 heading = glm::length(row.across) > 0.0f ? row.across : -rootOf(obstacle).forward();
      const Vec3 at = obstacle.position();
      for (const auto& waypoint : object("Raider Route").children())
        waypoint->setPosition(at + 400.0f * heading);
      if (!avoiding) {
        auto& behaviours = pilot("Raider 1").behaviours;
        behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(),
                                        [](const auto& b) {
                                          return dynamic_cast<zeltra::ObstacleAvoidanceBehaviour*>(b.get()) !=
                                                 nullptr;
                                        }),
                         behaviours.end());
      }
      place("Raider 1", at - 250.0f * heading, heading, 40.0f);
      auto& touched = object("Raider 1").addComponent<Touches>();
      seconds(15.0f);
      const std::string root = rootOf(obstacle).name();
      const bool hit = std::find(touched.names.begin(), touched.names.end(), root) != touched.names.end();
      EXPECT_EQ(hit, !avoiding);
    }
  }
}

}  // namespace
}  // namespace game
