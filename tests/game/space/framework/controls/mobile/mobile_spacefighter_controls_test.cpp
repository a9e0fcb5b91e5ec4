/*
 * Feeds the touch flight controls through axes, a slider and direct calls, and reads back what
 * reaches the ship's engines. The fixture's ship has no trigger manager, so the tests that need
 * bound controls add one and then bind the vehicle by hand. Steering and throttle reach the
 * engines on the next frame, while the loop's volume follows the throttle within the call itself.
 * The last tests cover ships that are refused or were never bound.
 */
#include "game/space/framework/controls/mobile/mobile_spacefighter_controls.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/ui/slider.h"
#include "game/space/framework/controls/flight_controls_fixture.h"
#include "game/space/framework/weapons/triggerables_manager.h"

namespace game::zeltra {
namespace {

using engine::Vec3;

// The ship carries a trigger manager too; "SkarvelLoop" is the engine-loop sound and "Throttle" the
// slider. The controls are bound as a pilot would bind them.
class MobileControlsTest : public testing::FlightControlsFixture<MobileSpacefighterControls> {
 protected:
  // The order matters: the trigger manager, the sound and the wired slider must exist before the
  // vehicle is bound. Without triggers the ship is one the controls refuse.
  void buildFighter(bool withTriggers = true) {
    buildShip();
    if (withTriggers) ship().addComponent<TriggerablesManager>();
    scene().createObject("SkarvelLoop").addComponent<engine::SoundSource>();
    auto& slider = scene().createObject("Throttle").addComponent<engine::Slider>();
    slider.onValueChanged.add([this](float v) { controls().SetForwardMovementInput(v); });
    controls().throttleSlider = engine::Handle<engine::Slider>(&slider);
    // A fresh start step finds this scene's loop.
    controls().onStart();
    // Set before binding, because the slider takes its first value from the engines: the throttle
    // test expects to find 0.4 on it.
    engines().SetMovementInputs({0.0f, 0.0f, 0.4f});
    controls().SetVehicle(&component<Vehicle>("Ship"));
  }
  Vec3 steering() { return engines().SteeringInputs(); }
};

TEST_F(MobileControlsTest, TheSticksAxesPitchInvertedAndYawWhileRollKeepsWhatWasSet) {
  buildFighter();
  ASSERT_TRUE(controls().Initialized());
  // Set once and followed by a second of frames, so the check for 0.3 shows that nothing
  // overwrites the roll while its axis is not in use.
  controls().Roll(0.3f);
  keys().setAxis("Horizontal", 0.5f);
  settleAxis("Vertical", 0.5f);
  EXPECT_NEAR(steering().x, -0.5f, 1e-4f);
  EXPECT_NEAR(steering().y, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(steering().z, 0.3f);

  controls().useAxisForRoll = true;
  controls().linkYawAndRoll = true;
  // A decoy. The horizontal axis is still at 0.5, so the inverted roll is -0.5 and the linked yaw
  // copies it; -0.9 would show that the link was ignored.
  controls().Yaw(-0.9f);
  controls().invertRollAxis = true;
  frames(1);
  EXPECT_NEAR(steering().z, -0.5f, 1e-4f);
  EXPECT_NEAR(steering().y, -0.5f, 1e-4f) << "yaw follows the roll, whatever Yaw set";
}

TEST_F(MobileControlsTest, TheThrottleSetsTheEngineLoopToAThirdOfIt) {
  buildFighter();
  EXPECT_FLOAT_EQ(component<engine::Slider>("Throttle").value(), 0.4f)
      << "the slider shows the ship's throttle";
  component<engine::Slider>("Throttle").setValue(0.75f);
  // 0.75 / 3 = 0.25, read before a frame has run: the slider's callback sets the volume straight
  // away.
  EXPECT_FLOAT_EQ(component<engine::SoundSource>("SkarvelLoop").volume, 0.25f);
  frames(1);
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 0.75f);
  engines().maxMovementInputs.z = 0.5f;
  controls().SetForwardMovementInput(0.9f);
  // Of the 2.0 and 0.9 asked for, the engines keep 1.0 sideways and 0.5 forward, while the
  // controls' own field stays at 0.9.
  controls().SetHorizontalMovementInput(2.0f);
  controls().SetForwardBoost(1.0f);
  frames(1);
  EXPECT_EQ(engines().MovementInputs(), Vec3(1.0f, 0.0f, 0.5f)) << "the engines clamp what the controls keep";
  EXPECT_FLOAT_EQ(controls().movementInputs.z, 0.9f);
  EXPECT_FLOAT_EQ(engines().BoostInputs().z, 1.0f);
  controls().SetForwardMovementInput(0.0f);
  EXPECT_FLOAT_EQ(component<engine::SoundSource>("SkarvelLoop").volume, 0.0f);

  scene().destroy(object("SkarvelLoop"));
  frames(1);
  // Starting again makes the controls look for the loop anew, now that it is gone. The 0.6 set
  // next still arrives as 0.5, the limit given above.
  controls().onStart();
  controls().SetForwardMovementInput(0.6f);
  frames(1);
  EXPECT_FLOAT_EQ(engines().MovementInputs().z, 0.5f) << "without the sound the throttle still works";
}

TEST_F(MobileControlsTest, AShipWithoutATriggerManagerIsRefusedAndGetsNoInputs) {
  buildShip();
  // Switched on after the ship is built, so the single log line counted below belongs to this
  // SetVehicle call.
  controls().debugInitialization = true;
  controls().SetVehicle(&component<Vehicle>("Ship"));
  EXPECT_FALSE(controls().Initialized());
  EXPECT_EQ(logCount("MobileSpacefighterControls failed to initialize - the required TriggerablesManager "
                     "component was not found on the vehicle."),
            1);
  controls().SetForwardMovementInput(1.0f);
  controls().Pitch(1.0f);
  controls().StartTriggeringAtIndex(0);  // nothing to start, and no harm done
  frames(2);
  EXPECT_EQ(engines().MovementInputs(), Vec3(0.0f));
  EXPECT_EQ(steering(), Vec3(0.0f));

  // This vehicle lacks both components, and the message expected is the one about the engines.
  controls().SetVehicle(&scene().createObject("Bare").addComponent<Vehicle>());
  EXPECT_EQ(logCount("MobileSpacefighterControls failed to initialize - the required VehicleEngines3D "
                     "component was not found on the vehicle."),
            1);
}

TEST_F(MobileControlsTest, AStartingVehicleAloneDoesNotBindTheControls) {
  buildShip();
  // Added after the fixture has already run a frame, so the two frames below show that the
  // controls do not try their starting vehicle again later.
  ship().addComponent<TriggerablesManager>();
  frames(2);
  EXPECT_TRUE(controls().startingVehicle);
  EXPECT_FALSE(controls().Initialized());
}

}  // namespace
}  // namespace game::zeltra
