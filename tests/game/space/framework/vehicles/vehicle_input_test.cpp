/*
 * Checks when a vehicle input takes hold of a vehicle and counts as initialized. The tests build a
 * small scene around a counting subclass, hand it a vehicle through its settings or through
 * SetVehicle, and then read Initialized(), the update count or the log.
 */
#include "game/space/framework/vehicles/vehicle_input.h"

#include <gtest/gtest.h>

#include <string>

#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/vehicle.h"

namespace game::zeltra {
namespace {

class CountingVehicleInput : public engine::ComponentOf<CountingVehicleInput, VehicleInput> {
 public:
  // Goes up by one per InputUpdate, so a test can tell how often the base class let the input run.
  int updates = 0;
  void InputUpdate() override { ++updates; }
};

using VehicleInputTest = testing::SpaceFixture;

TEST_F(VehicleInputTest, AVehicleInputTakesItsStartingVehicleWhateverItsStartSetting) {
  build([](engine::Scene& s) {
    Vehicle& ship = s.createObject("Ship").addComponent<Vehicle>();
    auto& in = s.createObject("Input").addComponent<CountingVehicleInput>();
    // Turned off to show that this setting does not keep the starting vehicle from being taken.
    in.activateInputAtStart = false;
    in.startingVehicle = engine::Handle<Vehicle>(&ship);
    s.createObject("Idle").addComponent<CountingVehicleInput>();
  });
  frames(1);
  EXPECT_TRUE(component<CountingVehicleInput>("Input").Initialized());
  // One frame gives exactly one update, so building the scene has not already run one.
  EXPECT_EQ(component<CountingVehicleInput>("Input").updates, 1);
  EXPECT_FALSE(component<CountingVehicleInput>("Idle").Initialized()) << "no vehicle, however it starts";
  component<CountingVehicleInput>("Input").SetVehicle(nullptr);
  EXPECT_FALSE(component<CountingVehicleInput>("Input").Initialized());
}

TEST_F(VehicleInputTest, AVehicleInputCanBeKeptToSomeVehicleClasses) {
  // Both classes live outside the build step because the handles point at these locals and are
  // still compared in the SetVehicle calls below.
  VehicleClass fighter;
  VehicleClass freighter;
  build([&](engine::Scene& s) {
    s.createObject("Fighter").addComponent<Vehicle>().vehicleClass = engine::Handle<VehicleClass>(&fighter);
    s.createObject("Freighter").addComponent<Vehicle>().vehicleClass =
        engine::Handle<VehicleClass>(&freighter);
    auto& in = s.createObject("Input").addComponent<CountingVehicleInput>();
    in.specifyCompatibleVehicleClasses = true;
    in.compatibleVehicleClasses = {engine::Handle<VehicleClass>(&fighter)};
  });
  CountingVehicleInput& in = component<CountingVehicleInput>("Input");
  const std::string warning =
      "CountingVehicleInput failed to initialize. Vehicle is not a compatible vehicle class.";
  in.SetVehicle(&component<Vehicle>("Freighter"));
  EXPECT_FALSE(in.Initialized());
  EXPECT_EQ(logCount(warning), 0) << "quiet unless asked";
  in.debugInitialization = true;
  // The same refusal as before, now with the debug flag on, takes the warning count from 0 to 1.
  in.SetVehicle(&component<Vehicle>("Freighter"));
  EXPECT_EQ(logCount(warning), 1);
  in.SetVehicle(&component<Vehicle>("Fighter"));
  EXPECT_TRUE(in.Initialized());
}

}  // namespace
}  // namespace game::zeltra
