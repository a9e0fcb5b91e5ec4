/*
 * Plays the space flight test scene through scripted keys and pointer, and checks what the player
 * would see: vehicle state, HUD text, camera and weapons. GoogleTest builds a new fixture for each
 * test, so a test starts from a freshly loaded scene with the pilot on foot, and those about the
 * fighter first tap F to board it. Input only takes effect as frames run, so a test sets a key or
 * pointer, flies some simulated time and then reads named scene objects. Times are simulated
 * seconds in steps of 1/32, and the tolerances allow for the extra frame that follows a key's
 * release.
 */
#include "scenes/space/space_flight_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_setup.h"
#include "engine/audio/sound_source.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/space/framework/cameras/floating_origin.h"
#include "game/space/framework/cameras/vehicle_camera.h"
#include "game/space/framework/controls/player_space_vehicle_flight_controls.h"
#include "game/space/framework/damage/damageable.h"
#include "game/space/framework/damage/energy_shield_controller.h"
#include "game/space/framework/hud/controls_menu.h"
#include "game/space/framework/modules/resource_container.h"
#include "game/space/framework/radar/hud_hologram_controller.h"
#include "game/space/framework/vehicles/engines.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/world/tamrik_text.h"
#include "scenes/scene_catalog.h"
#include "scenes/space/space_flight_fixture.h"

namespace {

namespace zeltra = game::zeltra;

// Short readers and pointer gestures shared by the tests below. The readers look their object up
// by name on each call, so they show the state after the latest frame; the name has to exist in
// the scene, because the lookup is dereferenced directly.
class SpaceFlightTestScene : public scenes::testing::SpaceFlightFixture {
 protected:
  // The pilot on foot counts as a vehicle as well, so this gives "Pilot" when walking and
  // "TestShip" when flying. An empty string means the player is in nothing at all.
  std::string aboard() {
    const zeltra::Vehicle* v = component<zeltra::GameAgent>("Player").CurrentVehicle();
    return v != nullptr ? v->object().name() : "";
  }
  // The length of the whole velocity, so sideways drift and falling count as much as forward
  // flight.
  float speed() { return glm::length(component<engine::Rigidbody>("TestShip").velocity()); }
  zeltra::VehicleEngines3D& engines() { return component<zeltra::VehicleEngines3D>("TestShip"); }
  float fuel() { return component<zeltra::ResourceContainer>("Boost Tank").CurrentAmountFloat(); }
  zeltra::VehicleCamera& rig() { return component<zeltra::VehicleCamera>("CameraRig"); }
  // Empty when the camera has no target, so a lost target fails a comparison by name instead of
  // crashing the test.
  std::string followed() {
    return rig().TargetVehicle() != nullptr ? rig().TargetVehicle()->object().name() : "";
  }
  std::string view() {
    const zeltra::CameraViewTarget* v = rig().CurrentViewTarget();
    return v != nullptr ? v->object().name() : "";
  }
  // Where an object is in the scene's first coordinates, before any shift of the floating origin.
  engine::Vec3 unshifted(const std::string& name) {
    // The manager's position goes negative as the world is moved back, so subtracting it adds the
    // lost distance again. A ship now at z 980 with the origin at -4020 is at 980 + 4020 = 5000 in
    // first coordinates.
    return object(name).position() - zeltra::FloatingOriginManager::Instance()->FloatingOriginPosition();
  }
  // Where a UI element's middle is on screen, or `along` of the way across it.
  engine::Vec2 onScreen(const std::string& name, engine::Vec2 along = engine::Vec2(0.5f)) {
    // `along` is a fraction of the rectangle on each axis, counted from its minimum corner. Screen
    // y grows upward, so {0.5, 0.9} is centred across and near the top.
    const engine::Rect r = component<engine::UiRect>(name).screenRect();
    return r.min + r.size() * along;
  }
  // Moves without changing the button: with no press down it is a plain move, with one down it is
  // a drag. The frame flown afterwards lets the scene see the new position before the next step.
  void pointerAt(engine::Vec2 at) {
    engine::scriptedInput(engine_)->movePointer(at);
    fly(kStepFrame);
  }
  // A finger down on the element, held for `seconds`, and lifted.
  void press(const std::string& name, float seconds, engine::Vec2 along = engine::Vec2(0.5f)) {
    // The pointer moves before it presses, so that the press begins on the element and not where
    // the last gesture ended. It is also lifted there, which makes the whole a click for a button.
    engine::scriptedInput(engine_)->movePointer(onScreen(name, along));
    engine::scriptedInput(engine_)->pressPointer();
    fly(seconds);
    engine::scriptedInput(engine_)->releasePointer();
    fly(kStepFrame);
  }
  // Looks under SentryBody rather than across the scene, because the fighter has a child called
  // "Shield" too and a search by name alone could find the wrong one.
  zeltra::Damageable& sentryPool(const std::string& part) {
    return *object("SentryBody").findChild(part)->getComponent<zeltra::Damageable>();
  }
};

// One full trip, in which the steps build on each other: the throttle set here stays set after its
// key is let go, so the later speeds depend on the earlier holds.
TEST_F(SpaceFlightTestScene, ThePilotBoardsTheFighterFliesItAndStepsOutAgain) {
  EXPECT_EQ(aboard(), "Pilot");
  EXPECT_EQ(text("Prompt"), "PRESS F TO ENTER");
  EXPECT_EQ(text("FlightReadout"), "") << "no flight figures on foot";

  tap(engine::Key::F);
  EXPECT_EQ(aboard(), "TestShip");
  EXPECT_FALSE(object("Pilot").activeSelf());
  EXPECT_EQ(text("Prompt"), "PRESS F TO EXIT");
  EXPECT_EQ(text("WeaponReadout"), "WEAPON Pulse Cannon");

  // The throttle moves by about one a second, so it is full after the first second; the second one
  // shows that it stops at 1.
  hold(engine::Key::Z, 2.0f);
  EXPECT_NEAR(engines().MovementInputs().z, 1.0f, 0.02f) << "the throttle ramps to full and stays there";
  fly(10.0f);
  EXPECT_NEAR(speed(), 40.0f, 0.5f) << "the fighter's top speed";
  EXPECT_GT(object("TestShip").position().z, 200.0f);

  hold(engine::Key::Tab, 1.0f);
  EXPECT_GT(speed(), 45.0f) << "boosted";
  // A net loss of 25 over one second takes a full tank of 100 to 75. The frame after the key's
  // release gives back about 0.3, which the tolerance covers.
  EXPECT_NEAR(fuel(), 75.0f, 1.0f) << "burning 35 a second while refilling 10";

  hold(engine::Key::D, 1.0f);
  EXPECT_GT(object("TestShip").forward().x, 0.2f) << "turned right";

  // From full throttle one second would reach zero. Holding on for 2.5 shows that it stops there
  // and does not go into reverse, which is why the comparison can be exact.
  hold(engine::Key::X, 2.5f);
  EXPECT_EQ(engines().MovementInputs().z, 0.0f);
  fly(10.0f);
  EXPECT_LT(speed(), 0.5f) << "coasted to a stop";

  tap(engine::Key::F);
  EXPECT_EQ(aboard(), "Pilot");
  EXPECT_TRUE(object("Pilot").activeSelf());
  EXPECT_LT(glm::distance(object("Pilot").position(), object("TestShip").position()), 5.0f)
      << "beside the fighter";
  EXPECT_EQ(engines().MovementInputs(), engine::Vec3(0.0f));
  EXPECT_EQ(text("Prompt"), "PRESS F TO ENTER");
}

TEST_F(SpaceFlightTestScene, TheGunsChangeWithTheirKeysAndTheBarFollowsTheMountedOne) {
  tap(engine::Key::F);
  tap(engine::Key::RightBracket);
  EXPECT_EQ(text("WeaponReadout"), "WEAPON Rail Cannon");
  // Taking 15 away leaves half, which fits a full store of 30. The change is made directly on the
  // container, so a frame has to pass before the bar shows it.
  component<zeltra::ResourceContainer>("Rail Cannon").AddRemove(-15.0f);
  fly(kStepFrame);
  EXPECT_FLOAT_EQ(component<engine::Image>("WeaponBar").fillAmount(), 0.5f);
  tap(engine::Key::Digit1);
  EXPECT_EQ(text("WeaponReadout"), "WEAPON Pulse Cannon");
  tap(engine::Key::Digit2);
  EXPECT_EQ(text("WeaponReadout"), "WEAPON Rail Cannon");
}

TEST_F(SpaceFlightTestScene, TheControlsMenuListsTheScenesBindingsAndClosesByKeyOrButton) {
  // The rows are read while the panel is still closed, so they have to be built without the menu
  // ever being opened.
  const std::vector<std::string> rows = scenes::testing::controlsMenuEntries(object("ControlsRows"));
  EXPECT_EQ(rows, (std::vector<std::string>{"GENERAL VEHICLE CONTROLS",
                                            "Enter/Exit Vehicle | F",
                                            "WEAPONS",
                                            "Next Weapon | Right Bracket",
                                            "Previous Weapon | Left Bracket",
                                            "Fire | Space",
                                            "FIRST PERSON CHARACTER",
                                            "Walk | Vertical Axis",
                                            "Strafe | Horizontal Axis",
                                            "Strafe | Vertical Axis",
                                            "Run | Left Shift",
                                            "Jump | Space",
                                            "FLIGHT CONTROLS",
                                            "Pitch | Vertical Axis",
                                            "Yaw | Horizontal Axis",
                                            "Roll | Roll Axis",
                                            "Throttle Up | Z",
                                            "Throttle Down | X",
                                            "Move Forward/Backward | Vertical Axis",
                                            "Strafe Vertical | Strafe Vertical Axis",
                                            "Strafe Horizontal | Strafe Horizontal Axis",
                                            "Boost | Tab",
                                            "GENERAL CONTROLS",
                                            "Land/Take Off | L"}));
  EXPECT_FALSE(object("ControlsPanel").activeSelf());

  tap(engine::Key::C);
  EXPECT_TRUE(object("ControlsPanel").activeSelf());
  tap(engine::Key::Escape);
  EXPECT_FALSE(object("ControlsPanel").activeSelf());
  tap(engine::Key::C);
  press("CloseControls", kStepFrame);
  EXPECT_FALSE(object("ControlsPanel").activeSelf());
}

TEST_F(SpaceFlightTestScene, TheFighterShootsTheSentryDownWhileTheSentryHitsBack) {
  EXPECT_EQ(text("SentryReadout"), "SENTRY   SHIELD 240   HULL 200");
  EXPECT_EQ(text("ShipHealthReadout"), "") << "no figures on foot";
  float flash = 0.0f;
  // The flash fades, so a single look at the end could miss it. This flies frame by frame and
  // keeps the strongest alpha seen; 0.75 seconds makes 24 steps, counted exactly because 1/32 has
  // an exact float value.
  const auto watch = [&](float seconds) {
    for (float t = 0.0f; t < seconds; t += kStepFrame) {
      fly(kStepFrame);
      flash = std::max(flash, component<engine::Image>("HitFlash").color.a);
    }
  };
  tap(engine::Key::F);
  hold(engine::Key::S, 0.25f);  // the nose up at the sentry over the lane
  watch(1.0f);
  // A forward y of 0.19 is a climb of about 11 degrees, the aim that the shots below rely on.
  EXPECT_NEAR(object("TestShip").forward().y, 0.19f, 0.01f);
  // Only the end of the text is compared: the hull must be whole, while the shield figure before
  // it is left open.
  EXPECT_TRUE(text("ShipHealthReadout").ends_with("HULL 150")) << text("ShipHealthReadout");

  // The key is set by hand instead of through hold(), which would fly the time without sampling
  // the flash. It stays down until the sentry is destroyed.
  engine::scriptedInput(engine_)->setKey(engine::Key::Space, true);
  watch(0.75f);
  EXPECT_LT(sentryPool("Shield").CurrentHealth(), 240.0f);
  EXPECT_EQ(sentryPool("SentryHull").CurrentHealth(), 200.0f) << "the shield takes the first shots";
  const auto& spots = object("SentryBody")
                          .findChild("Shield")
                          ->getComponent<zeltra::TamrikEnergyShieldController>()
                          ->effectInstances;
  EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [](const auto& e) { return e.Strength() > 0.01f; }))
      << "the hits light the sentry's shield";
  EXPECT_LT(object("TestShip").findChild("Shield")->getComponent<zeltra::Damageable>()->CurrentHealth(),
            60.0f)
      << "the sentry fires back";
  EXPECT_GT(flash, 0.0f) << "and the screen flashes";

  fly(3.0f);
  EXPECT_EQ(text("SentryReadout"), "SENTRY DESTROYED");
  EXPECT_TRUE(component<zeltra::Vehicle>("Sentry").Destroyed());
  EXPECT_FALSE(object("SentryBody").activeSelf());
  // Fire stops before the wait, so the returning sentry is not shot at and its readout can be
  // checked for full shield and hull.
  engine::scriptedInput(engine_)->setKey(engine::Key::Space, false);
  fly(8.0f);
  EXPECT_FALSE(component<zeltra::Vehicle>("Sentry").Destroyed()) << "back a few seconds later";
  EXPECT_EQ(text("SentryReadout"), "SENTRY   SHIELD 240   HULL 200");
}

TEST_F(SpaceFlightTestScene, TheHudBoxesTheSentryShowsItsHologramAndTheAimLocksOnUnderTheCursor) {
  // Asks for the whole hierarchy, so a box hidden through a parent counts as hidden too.
  const auto boxed = [this] { return object("TargetBox").activeInHierarchy(); };
  // The green channel tells the two states apart: white has it at 1, red at 0.
  const auto reticle = [this] { return component<engine::Image>("ReticleLeft").color; };
  tap(engine::Key::F);
  fly(0.5f);
  EXPECT_TRUE(boxed()) << "ahead of the camera";
  EXPECT_EQ(component<zeltra::TargetHologramController>("TargetHologram").hologram.get(), nullptr)
      << "nothing selected yet: the sentry is above the cursor";
  EXPECT_EQ(reticle().g, 1.0f) << "white";

  hold(engine::Key::S, 0.25f);
  fly(1.0f);
  EXPECT_TRUE(boxed());
  EXPECT_EQ(text("TargetDistance"), "40 M");
  const zeltra::Hologram* shown =
      component<zeltra::TargetHologramController>("TargetHologram").hologram.get();
  ASSERT_NE(shown, nullptr) << "the sentry under the cursor is selected";
  EXPECT_TRUE(shown->object().activeInHierarchy());
  EXPECT_EQ(component<engine::TextLabel>("HologramLabel").text, "SENTRY");
  EXPECT_EQ(reticle().g, 0.0f) << "red: the guns' aim is pulled onto it";

  engine::scriptedInput(engine_)->setKey(engine::Key::Space, true);
  fly(4.0f);
  engine::scriptedInput(engine_)->setKey(engine::Key::Space, false);
  // The rest makes no sense with the sentry alive, so this stops the test. The frame after it
  // gives the HUD time to notice the wreck.
  ASSERT_TRUE(component<zeltra::Vehicle>("Sentry").Destroyed());
  fly(kStepFrame);
  EXPECT_FALSE(boxed()) << "a wreck is off the radar";
  fly(8.0f);
  EXPECT_TRUE(boxed()) << "and back with the sentry";
}

TEST_F(SpaceFlightTestScene, RunsWithoutAComplaint) {
  tap(engine::Key::F);
  hold(engine::Key::Z, 1.0f);
  tap(engine::Key::F);
  // Passes with no lines at all; any line other than this one fails and is printed.
  for (const std::string& line : logLines_)
    EXPECT_EQ(line, "Found module") << "only the mount input's own chatter";
}

TEST_F(SpaceFlightTestScene, TheCameraFollowsWhatThePilotIsInAndTheArrowsStepThroughTheShipsViews) {
  EXPECT_EQ(followed(), "Pilot");
  EXPECT_EQ(view(), "PilotView");
  tap(engine::Key::F);
  EXPECT_EQ(followed(), "TestShip");
  EXPECT_EQ(view(), "ChaseView");
  std::vector<std::string> seen;
  // There are three views in a ring: three steps right from ChaseView go through WideView and
  // CockpitView back to ChaseView, and one step left from there wraps round to CockpitView.
  for (int i = 0; i < 3; ++i) {
    tap(engine::Key::RightArrow);
    seen.push_back(view());
  }
  tap(engine::Key::LeftArrow);
  seen.push_back(view());
  EXPECT_EQ(seen, (std::vector<std::string>{"WideView", "CockpitView", "ChaseView", "CockpitView"}));

  // Speeding up and turning would pull a lagging camera off its point, so the exact match of
  // positions below shows that the cockpit view does not lag.
  hold(engine::Key::Z, 1.0f);
  hold(engine::Key::D, 0.5f);
  EXPECT_EQ(object("CameraRig").position(), object("CockpitView").position()) << "held in the seat";
  EXPECT_LT(glm::distance(object("CameraRig").forward(), object("TestShip").forward()), 1e-5f);

  tap(engine::Key::RightArrow);  // round to the first again
  fly(3.0f);
  // Measured in the ship's own frame, where negative z is behind it, so neither its heading nor a
  // shift of the origin changes the result.
  const engine::Vec3 behind = object("TestShip").inverseTransformPoint(object("CameraRig").position());
  EXPECT_LT(behind.z, -8.0f) << "the chase view trails its point a little";
  EXPECT_GT(behind.z, -11.0f);

  hold(engine::Key::X, 2.5f);
  fly(10.0f);
  tap(engine::Key::F);
  EXPECT_EQ(followed(), "Pilot");
  EXPECT_EQ(view(), "PilotView");
}

TEST_F(SpaceFlightTestScene, ABurningBoostShakesTheViewForAsLongAsItBurns) {
  tap(engine::Key::F);
  // The identity rotation, with w first. The shake is read from the camera's local rotation, so
  // the turning of its parent does not count, and the exact comparison at the end means the shake
  // must be cleared and not merely fade.
  const engine::Quat rest(1.0f, 0.0f, 0.0f, 0.0f);
  engine::scriptedInput(engine_)->setKey(engine::Key::Tab, true);
  fly(0.25f);
  EXPECT_NE(object("Main Camera").localRotation(), rest);
  engine::scriptedInput(engine_)->setKey(engine::Key::Tab, false);
  fly(2.0f * kStepFrame);
  EXPECT_EQ(object("Main Camera").localRotation(), rest);
}

// Floats near 5000 are 0.0005 apart, near 1000 a few hundred-thousandths: without the floating origin the
// chase camera's place behind the ship wobbles by about a thousandth over a flight this long.
TEST_F(SpaceFlightTestScene, AFlightOf5000UnitsStaysAsPreciseAsOneNearTheDock) {
  constexpr float kFlight = 5000.0f;
  tap(engine::Key::F);
  hold(engine::Key::Z, 2.0f);
  fly(20.0f);  // at top speed
  // Both corners start far outside any real value, so the first sample replaces them. In steady
  // flight the camera's offset is constant, and what remains between low and high is rounding
  // error.
  engine::Vec3 low(1e9f);
  engine::Vec3 high(-1e9f);
  float farthest = 0.0f;
  // Relies on the throttle staying full after Z is released. At 40 units a second a frame covers
  // 1.25 units, so the loop ends just past 5000.
  while (unshifted("TestShip").z < kFlight) {
    fly(kStepFrame);
    const engine::SceneObject& ship = object("TestShip");
    const engine::Vec3 behind = ship.inverseTransformPoint(object("CameraRig").position());
    low = glm::min(low, behind);
    high = glm::max(high, behind);
    farthest = std::max(farthest, glm::length(ship.position()));
  }
  const engine::Vec3 spread = high - low;
  for (int axis = 0; axis < 3; ++axis) EXPECT_LT(spread[axis], 4e-4f) << "axis " << axis;
  EXPECT_LT(farthest, 1020.0f) << "never far from the origin";
  // Follows from the limit above: a ship 5000 out that sits at most 1020 from the origin needs a
  // shift of at least 3980.
  EXPECT_LT(zeltra::FloatingOriginManager::Instance()->FloatingOriginPosition().z, -3900.0f)
      << "shifted often";
  // The digit after 500 is left open, since the last frame may carry the ship a little past the
  // mark.
  EXPECT_EQ(text("RangeReadout").substr(0, 9), "RANGE 500") << "five kilometres out";
  const engine::Vec3 toStation = object("Waystation").position() - object("TestShip").position();
  // Both sides are vectors from ship to station, one from shifted positions and one from first
  // coordinates. The second works with values near 5000, hence the wider tolerance.
  EXPECT_LT(glm::distance(toStation, engine::Vec3(-45.0f, 0.0f, 5000.0f) - unshifted("TestShip")), 2e-3f)
      << "the station is where it was put, seen from the ship";
}

TEST_F(SpaceFlightTestScene, ThePilotWalksRunsAndJumpsOnTheDock) {
  const engine::Vec3 start = object("Pilot").position();
  // Its speed over half a second, after a quarter for the key's axis to come up.
  const auto pace = [this] {
    // W stays down between the two calls, so the second one measures the change from walking to
    // running. At 5 units a second the half second covers 2.5 units, at 10 it covers 5.
    fly(0.25f);
    const float from = object("Pilot").position().z;
    fly(0.5f);
    return (object("Pilot").position().z - from) / 0.5f;
  };
  engine::scriptedInput(engine_)->setKey(engine::Key::W, true);
  EXPECT_NEAR(pace(), 5.0f, 0.1f) << "walking";
  EXPECT_NEAR(object("Pilot").position().y, start.y, 0.05f) << "on the deck";
  engine::scriptedInput(engine_)->setKey(engine::Key::LeftShift, true);
  EXPECT_NEAR(pace(), 10.0f, 0.1f) << "running";
  engine::scriptedInput(engine_)->setKey(engine::Key::LeftShift, false);
  engine::scriptedInput(engine_)->setKey(engine::Key::W, false);
  fly(0.5f);
  tap(engine::Key::Space);
  fly(0.25f);
  EXPECT_GT(object("Pilot").position().y, start.y + 1.0f) << "up in a jump";
  fly(1.5f);
  EXPECT_NEAR(object("Pilot").position().y, start.y, 0.05f) << "and down again";
}

TEST_F(SpaceFlightTestScene, TheLKeyTakesAFloatingFighterDownOntoTheDockAndUpAgain) {
  EXPECT_FALSE(object("LanderPrompt").activeSelf()) << "no lander prompt on foot";
  tap(engine::Key::F);
  EXPECT_TRUE(object("LanderPrompt").activeSelf());
  EXPECT_EQ(text("LanderPrompt"), "PRESS L TO LAND");
  // Height of the deck. The ship rests 0.6 above it, at -0.4, and hovers 6 higher, at 5.6.
  const float deck = -1.0f;
  tap(engine::Key::L);
  EXPECT_EQ(text("LanderPrompt"), "") << "nothing to press while it moves";
  fly(3.0f);
  EXPECT_NEAR(object("TestShip").position().y, deck + 0.6f, 1e-3f) << "set down on the deck";
  EXPECT_EQ(text("LanderPrompt"), "PRESS L TO LAUNCH");
  // Sets the throttle while landed. It has no effect on the deck but is remembered, and it is what
  // drives the ship off after the launch.
  hold(engine::Key::Z, 1.0f);
  fly(1.0f);
  EXPECT_LT(speed(), 0.01f) << "landed, the engines push nothing";
  tap(engine::Key::L);
  fly(3.0f);
  EXPECT_NEAR(object("TestShip").position().y, deck + 6.6f, 1e-3f) << "lifted off to its hover height";
  EXPECT_EQ(text("LanderPrompt"), "PRESS L TO LAND");
  fly(1.0f);
  EXPECT_GT(speed(), 5.0f) << "and away on the throttle it kept";
  tap(engine::Key::F);
  EXPECT_FALSE(object("LanderPrompt").activeSelf());
}

// The reticle follows drags that begin on empty screen; a pointer that only moves, or a press that
// began on a button, leaves it where it is.
TEST_F(SpaceFlightTestScene, ADragSteersTheFighterByItsReticleAndTheKeysTakeOverWhenUsed) {
  tap(engine::Key::F);
  hold(engine::Key::Z, 1.0f);
  auto& controls = component<zeltra::PlayerSpaceVehicleFlightControls>("FlightInput");
  const engine::Vec2 middle(640.0f, 360.0f);
  // The reticle's position runs from 0 to 1 across the view, so 0.5 on both axes is the middle. An
  // exact match means that it has not moved at all.
  const auto reticleStill = [&] {
    return engine::Vec2(controls.reticuleViewportPosition) == engine::Vec2(0.5f);
  };
  pointerAt(middle);
  pointerAt(middle + engine::Vec2(200.0f, 150.0f));
  EXPECT_TRUE(reticleStill()) << "a pointer moving with no press";
  engine::ScriptedInput& mouse = *engine::scriptedInput(engine_);
  mouse.movePointer(onScreen("TouchToggle"));
  mouse.pressPointer();
  fly(kStepFrame);
  pointerAt(middle);  // dragged off the button and let go away from it: no click either
  mouse.releasePointer();
  fly(kStepFrame);
  EXPECT_TRUE(reticleStill()) << "a drag that began on a button";
  EXPECT_FALSE(object("TouchControls").activeSelf());

  mouse.pressPointer();
  fly(kStepFrame);
  pointerAt(middle + engine::Vec2(40.0f, 30.0f));  // the reticle up and to the right
  mouse.releasePointer();
  fly(1.0f);
  EXPECT_GT(object("TestShip").forward().y, 0.1f) << "the nose lifts toward the reticle";
  EXPECT_GT(object("TestShip").forward().x, 0.1f) << "and turns right";
  // The y of the right-hand direction shows the bank: 0.1 is a roll of about 6 degrees.
  EXPECT_LT(std::abs(object("TestShip").right().y), 0.1f) << "the wings kept level";

  hold(engine::Key::S, 0.25f);
  fly(1.0f);
  // The conversion drops z and leaves the first two steering axes. Of these, a positive x puts the
  // nose down, as the last check of this test uses.
  EXPECT_LT(glm::length(engine::Vec2(engines().SteeringInputs())), 0.01f)
      << "the keys took over and let go: the reticle, back in the middle, no longer steers";
  pointerAt(middle + engine::Vec2(0.0f, -100.0f));
  fly(kStepFrame);
  EXPECT_LT(glm::length(engine::Vec2(engines().SteeringInputs())), 0.01f) << "nor does a move of the pointer";
  mouse.pressPointer();
  fly(kStepFrame);
  pointerAt(middle + engine::Vec2(0.0f, -130.0f));
  fly(kStepFrame);
  EXPECT_GT(engines().SteeringInputs().x, 0.1f) << "until a drag moves it again: the nose goes down";
  mouse.releasePointer();
  fly(kStepFrame);
}

TEST_F(SpaceFlightTestScene, TheTouchControlsFlyTheFighterInPlaceOfTheMouseAndKeys) {
  EXPECT_FALSE(object("TouchControls").activeSelf());
  tap(engine::Key::F);
  press("TouchToggle", kStepFrame);
  ASSERT_TRUE(object("TouchControls").activeSelf());
  EXPECT_EQ(component<engine::TextLabel>("TouchToggle Text").text, "MOUSE AND KEYS");

  // Pressing three quarters of the way along the slider sets the throttle to 0.75, and the loop's
  // volume follows at a third of that, 0.25.
  press("ThrottleSlider", 0.25f, {0.75f, 0.5f});
  EXPECT_NEAR(engines().MovementInputs().z, 0.75f, 0.02f);
  EXPECT_NEAR(component<engine::SoundSource>("SkarvelLoop").volume, 0.25f, 0.01f)
      << "the engine loop at a third";
  // With the keys in play, half a second of Z would bring the throttle from 0.75 to full.
  hold(engine::Key::Z, 0.5f);
  EXPECT_NEAR(engines().MovementInputs().z, 0.75f, 0.02f) << "the throttle keys are out of play";
  fly(3.0f);
  EXPECT_GT(speed(), 20.0f);

  // The stick pushed up and held: the nose lifts.
  engine::scriptedInput(engine_)->movePointer(onScreen("FlightStick"));
  // The press begins at the stick's centre and is then dragged, so the deflection comes from the
  // movement. It is held for a whole second to give the nose time to rise.
  engine::scriptedInput(engine_)->pressPointer();
  fly(kStepFrame);
  engine::scriptedInput(engine_)->movePointer(onScreen("FlightStick", {0.5f, 0.9f}));
  fly(1.0f);
  EXPECT_GT(object("TestShip").forward().y, 0.2f);
  engine::scriptedInput(engine_)->releasePointer();
  fly(kStepFrame);
  EXPECT_EQ(engines().SteeringInputs().x, 0.0f) << "let go, the stick centres";

  const float before = fuel();
  // At a net 25 a second, half a second costs about 12.5, well clear of the 5 asked for even after
  // the refill in the release frame.
  press("BoostButton", 0.5f);
  EXPECT_LT(fuel(), before - 5.0f) << "boost burns while the button is held";
  fly(kStepFrame);
  EXPECT_EQ(engines().BoostInputs().z, 0.0f);
  // Does the same as one step with the right arrow: from ChaseView to WideView.
  press("ViewButton", kStepFrame);
  EXPECT_EQ(view(), "WideView");

  press("TouchToggle", kStepFrame);
  EXPECT_FALSE(object("TouchControls").activeSelf());
  // Half a second at one a second takes off 0.5, so 0.75 becomes 0.25. Had the keys kept a
  // throttle of their own, the result would not start from the slider's value.
  hold(engine::Key::X, 0.5f);
  EXPECT_NEAR(engines().MovementInputs().z, 0.25f, 0.02f) << "the keys carry on from the touch throttle";
}

}  // namespace
