/*
 * Flies a single ship on its engines and compares the motion with what a constant thrust against a
 * linear drag must give. Under that law the speed closes in on thrust / (mass x drag), and the gap
 * shrinks by a factor of e every 1/drag seconds, which is where the flight times and tolerances
 * below come from. Tests set inputs through the engines component, let simulated time pass with
 * fly, and read the result from the rigid body. Others look at the inputs themselves: how they are
 * clamped, refused, or dropped when the fuel or the pilot is gone.
 */
#include "game/space/framework/vehicles/engines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

// Frame length for the long flights: 12 seconds take 384 frames.
constexpr float kStepFrame = 1.0f / 32.0f;

// A ship floating in empty space: a box body without gravity or drag of its own, flown by its engines.
class EnginesTest : public testing::SpaceFixture {
 protected:
  // `more` adds whatever else a test needs on the ship or in its scene.
  VehicleEngines3D& ship(float mass = 1.0f, engine::Vec3 size = engine::Vec3(1.0f),
                         const std::function<void(engine::SceneObject&)>& more = {}) {
    build([=](engine::Scene& s) {
      engine::SceneObject& o = s.createObject("Ship");
      o.addComponent<engine::BoxCollider>(size);
      auto& body = o.addComponent<engine::Rigidbody>();
      body.setMass(mass);
      body.setUseGravity(false);
      body.setAngularDrag(0.0f);
      o.addComponent<VehicleEngines3D>();
      // Runs last, so the callback can already fetch the engines from the object, as the boost
      // test does to hand them their fuel.
      if (more) more(o);
    });
    return component<VehicleEngines3D>("Ship");
  }
  engine::Rigidbody& body() { return component<engine::Rigidbody>("Ship"); }
  // Signed: a ship drifting backwards gives a negative value, and sideways drift does not count.
  float forwardSpeed() { return glm::dot(body().velocity(), object("Ship").forward()); }
  void fly(float s) { seconds(s, kStepFrame); }
};

TEST_F(EnginesTest, FullThrottleSettlesAtTheTopSpeedAndNoThrottleSlowsTheShipDown) {
  // Mass divides the thrust but not the drag, so doubling it halves the top speed: 40 / (2 x 1) =
  // 20. It leaves the time to get there unchanged.
  struct Row {
    float mass;
    float force;
    float drag;
    float topSpeed;  // force / (mass x drag)
  };
  for (const Row& row :
       {Row{1.0f, 40.0f, 1.0f, 40.0f}, Row{2.0f, 40.0f, 1.0f, 20.0f}, Row{1.0f, 40.0f, 4.0f, 10.0f}}) {
    VehicleEngines3D& engines = ship(row.mass);
    engines.maxMovementForces = {20.0f, 20.0f, row.force};
    engines.movementDrag = {2.0f, 2.0f, row.drag};
    engines.SetMovementInputs({0.0f, 0.0f, 1.0f});
    // After half a second a drag of 1 has brought the ship to 1 - e^-0.5, about 39% of its top
    // speed, and a drag of 4 to 1 - e^-2, about 86%. The second is why the bound below is as high
    // as 90%.
    fly(0.5f);
    const float early = forwardSpeed();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, row.topSpeed * 0.9f) << "still speeding up";
    fly(12.0f);
    EXPECT_NEAR(forwardSpeed(), row.topSpeed, row.topSpeed * 0.005f);
    fly(2.0f);
    EXPECT_NEAR(forwardSpeed(), row.topSpeed, row.topSpeed * 0.005f) << "and stays there";

    engines.SetMovementInputs(engine::Vec3(0.0f));
    // One second without throttle leaves e^-1, about 37%, at a drag of 1, and less at a higher
    // drag, so half the top speed is a fair limit for each row.
    fly(1.0f);
    EXPECT_LT(forwardSpeed(), row.topSpeed * 0.5f);
    fly(12.0f);
    EXPECT_NEAR(forwardSpeed(), 0.0f, row.topSpeed * 0.005f);
  }
}

// The long flat box has very different inertia about its axes from the cube, so equal turn rates
// show that steering sets an angular acceleration and not a torque that the shape would weaken.
TEST_F(EnginesTest, SteeringTurnsAtTheSameRateWhateverTheShapeAndStopsWhenLetGo) {
  for (const engine::Vec3& size : {engine::Vec3(1.0f), engine::Vec3(6.0f, 1.0f, 12.0f)}) {
    VehicleEngines3D& engines = ship(3.0f, size);
    fly(kStepFrame);  // the simulation works out the inertia in the first step
    engines.SetSteeringInputs({0.0f, 1.0f, 0.0f});
    // Three seconds are nine times the 1/3 s settling time. The ship has turned about 60 x (3 -
    // 1/3) = 160 degrees by then, still short of 180, so its forward.x is positive as checked
    // below.
    fly(3.0f);
    // 180 degrees per second squared against a drag of 3/s: 60 degrees per second, to the right.
    const engine::Vec3 spin = glm::inverse(object("Ship").rotation()) * body().angularVelocity();
    EXPECT_NEAR(glm::degrees(spin.y), 60.0f, 0.6f) << size.x;
    EXPECT_NEAR(spin.x, 0.0f, 1e-3f);
    EXPECT_GT(object("Ship").forward().x, 0.0f);
    engines.SetSteeringInputs(engine::Vec3(0.0f));
    fly(4.0f);
    EXPECT_NEAR(glm::length(body().angularVelocity()), 0.0f, 1e-3f);
  }
}

TEST_F(EnginesTest, InputsAreClampedAndIgnoredWhileControlsAreDisabled) {
  VehicleEngines3D& engines = ship();
  // Raises the lower limit for reverse thrust only, so -1 along z is held at -0.1 while the y axis
  // still reaches -1.
  engines.minMovementInputs = {-1.0f, -1.0f, -0.1f};
  engines.SetSteeringInputs({2.0f, -3.0f, 0.5f});
  engines.SetMovementInputs({5.0f, -5.0f, -1.0f});
  engines.SetBoostInputs({0.0f, -2.0f, 4.0f});
  EXPECT_EQ(engines.SteeringInputs(), engine::Vec3(1.0f, -1.0f, 0.5f));
  EXPECT_EQ(engines.MovementInputs(), engine::Vec3(1.0f, -1.0f, -0.1f));
  EXPECT_EQ(engines.BoostInputs(), engine::Vec3(0.0f, -1.0f, 1.0f));

  // Disabling the controls freezes the inputs at their last values; it does not zero them, so a
  // held throttle keeps pushing.
  engines.controlsDisabled = true;
  engines.SetSteeringInputs(engine::Vec3(0.0f));
  engines.SetMovementInputs(engine::Vec3(0.0f));
  engines.SetBoostInputs(engine::Vec3(0.0f));
  EXPECT_EQ(engines.SteeringInputs(), engine::Vec3(1.0f, -1.0f, 0.5f));
  EXPECT_EQ(engines.MovementInputs(), engine::Vec3(1.0f, -1.0f, -0.1f));
  EXPECT_EQ(engines.BoostInputs(), engine::Vec3(0.0f, -1.0f, 1.0f));
}

TEST_F(EnginesTest, BoostBurnsItsFuelAndStopsWhenTheFuelIsGone) {
  VehicleEngines3D& engines = ship(1.0f, engine::Vec3(1.0f), [](engine::SceneObject& o) {
    auto& fuel = o.addComponent<ResourceContainer>();
    // Without this the container could change by itself and blur the amount the boost burns.
    fuel.changeRate = 0.0f;
    ResourceHandler burn;
    burn.resourceContainer = engine::Handle<ResourceContainerBase>(&fuel);
    burn.unitResourceChange = -50.0f;
    burn.perSecond = true;
    o.getComponent<VehicleEngines3D>()->boostResourceHandlers.push_back(burn);
  });
  ResourceContainer& fuel = component<ResourceContainer>("Ship");
  engines.SetMovementInputs({0.0f, 0.0f, 1.0f});
  engines.SetBoostInputs({0.0f, 0.0f, 1.0f});
  fly(1.0f);
  // 50 units a second for one second leaves half of a full tank of 100.
  EXPECT_NEAR(fuel.CurrentAmountFloat(), 50.0f, 1.0f);
  EXPECT_EQ(engines.BoostInputs(), engine::Vec3(0.0f, 0.0f, 1.0f));
  // The throttle alone would reach 40 x (1 - e^-1), about 25.3, in this second.
  EXPECT_GT(forwardSpeed(), 40.0f * (1.0f - std::exp(-1.0f))) << "faster than the throttle alone";
  // The remaining 50 units last one more second, so the tank runs dry with half a second to spare.
  fly(1.5f);
  EXPECT_EQ(fuel.CurrentAmountFloat(), 0.0f);
  EXPECT_EQ(engines.BoostInputs(), engine::Vec3(0.0f)) << "out of fuel";
  engines.SetBoostInputs({0.0f, 0.0f, 1.0f});
  EXPECT_EQ(engines.BoostInputs(), engine::Vec3(0.0f)) << "refused while the tank is dry";
  fly(12.0f);
  EXPECT_NEAR(forwardSpeed(), 40.0f, 0.2f) << "back to the throttle's top speed";
}

TEST_F(EnginesTest, AShipLeftByItsLastPilotLetsGoOfEveryInput) {
  VehicleEngines3D& engines = ship(1.0f, engine::Vec3(1.0f), [](engine::SceneObject& o) {
    o.addComponent<Vehicle>();
    o.scene().createObject("Pilot").addComponent<GameAgent>();
  });
  GameAgent& pilot = component<GameAgent>("Pilot");
  pilot.EnterVehicle(&component<Vehicle>("Ship"));
  engines.SetMovementInputs({0.0f, 0.0f, 1.0f});
  engines.SetSteeringInputs({0.0f, 0.5f, 0.0f});
  fly(1.0f);
  // Entering no vehicle is how the pilot leaves; the inputs must be zero right after the call,
  // with no frame run in between.
  pilot.EnterVehicle(nullptr);
  EXPECT_EQ(engines.MovementInputs(), engine::Vec3(0.0f));
  EXPECT_EQ(engines.SteeringInputs(), engine::Vec3(0.0f));
  fly(12.0f);
  // The ship was turning while under thrust, so its velocity need not lie along its nose; the full
  // length catches drift in every direction.
  EXPECT_NEAR(glm::length(body().velocity()), 0.0f, 0.2f);
}

// Drag has to work apart from thrust: if the throttle still acted the ship would gain speed
// towards its top speed, and if drag were switched off too it would keep its 10 units per second.
TEST_F(EnginesTest, SwitchedOffEnginesPushNothingButTheShipStillSlows) {
  VehicleEngines3D& engines = ship();
  body().setVelocity({0.0f, 0.0f, 10.0f});
  engines.enginesActivated = false;
  engines.SetMovementInputs({0.0f, 0.0f, 1.0f});
  fly(12.0f);
  EXPECT_NEAR(forwardSpeed(), 0.0f, 0.05f);
}

}  // namespace
}  // namespace game::zeltra
