/*
 * Plays through boarding and leaving vehicles with one key, with physics running, and checks who
 * is aboard what, the prompt on screen and the link between the two vehicles' managers. A pilot on
 * foot is in a vehicle too, the "Pod", which is hidden while it rides in another and put down
 * again on leaving. Trigger zones decide what is in reach, so time has to pass after each change
 * before a prompt or a key press can be relied on; the scene builder and the key helper both wait
 * for that. The later tests cover a refused vehicle and prompts set by the scene.
 */
#include "game/space/framework/controls/player_vehicle_enter_exit_input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text_label.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/vehicles/game_agent.h"
#include "game/space/framework/vehicles/vehicle.h"
#include "game/space/framework/vehicles/vehicle_enter_exit_manager.h"
#include "game/space/framework/world/tamrik_text.h"

namespace game::zeltra {
namespace {

// An exact binary fraction, so the waits of 0.25 s below come to 8 frames without rounding.
constexpr float kStepFrame = 1.0f / 32.0f;

// The pilot stands in "Pod" (a vehicle on foot) beside "Ship", inside the ship's enter zone; a
// "Carrier" can be placed so that the ship lies in its own zone. One label shows the prompts.
class EnterExitTest : public testing::SpaceFixture {
 protected:
  // A zoneRadius of 0 leaves the vehicle without an enter zone and an exit point. That suits the
  // Pod, which the pilot gets into through EnterVehicle or by stepping out of another vehicle.
  static VehicleEnterExitManager& vehicle(engine::Scene& s, const std::string& name, engine::Vec3 at,
                                          float zoneRadius, TamrikText& prompt) {
    engine::SceneObject& o = s.createObject(name);
    o.setPosition(at);
    o.addComponent<Vehicle>();
    o.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    auto& manager = o.addComponent<VehicleEnterExitManager>();
    manager.promptText = engine::Handle<TamrikText>(&prompt);
    if (zoneRadius > 0.0f) {
      engine::SceneObject& zone = s.createObject(name + "Zone", &o);
      auto& trigger = zone.addComponent<engine::SphereCollider>(zoneRadius);
      // As a trigger the sphere reports overlaps without pushing the other vehicles away.
      trigger.setTrigger(true);
      manager.enterTrigger = engine::Handle<engine::Collider>(&trigger);
      engine::SceneObject& exit = s.createObject(name + "Exit", &o);
      // Three units to the side is still inside the Ship's zone of radius 6, so a pilot who has
      // just stepped out is offered the ship again.
      exit.setLocalPosition({3.0f, 0.0f, 0.0f});
      manager.spawnPoint = exit.handle();
    }
    return manager;
  }

  void buildScene(bool withCarrier) {
    build([withCarrier](engine::Scene& s) {
      engine::SceneObject& label = s.createObject("Prompt");
      label.addComponent<engine::TextLabel>();
      TamrikText& prompt = label.addComponent<TamrikText>();
      vehicle(s, "Pod", {0.0f, 0.0f, 0.0f}, 0.0f, prompt);
      // Keeps the Pod where it is put, whatever touches it.
      s.findAny("Pod")->getComponent<engine::Rigidbody>()->setKinematic(true);
      // The Pod stands 4 units from the Ship, inside its radius of 6. The Ship is in turn 8 units
      // from the Carrier, inside that one's radius of 12.
      vehicle(s, "Ship", {0.0f, 0.0f, 4.0f}, 6.0f, prompt);
      if (withCarrier) vehicle(s, "Carrier", {0.0f, 0.0f, 12.0f}, 12.0f, prompt);
      engine::SceneObject& player = s.createObject("Player");
      GameAgent& agent = player.addComponent<GameAgent>();
      agent.isPlayer = true;
      auto& input = s.createObject("EnterExit", &player).addComponent<PlayerVehicleEnterExitInput>();
      input.gameAgent = engine::Handle<GameAgent>(&agent);
    });
    // Done once the build has finished, since the pilot and the Pod are looked up in the finished
    // scene. The quarter second then lets the zones notice who is in them before a test reads the
    // prompt.
    pilot().EnterVehicle(&component<Vehicle>("Pod"));
    fly(0.25f);
  }
  GameAgent& pilot() { return component<GameAgent>("Player"); }
  std::string prompt() { return component<TamrikText>("Prompt").text(); }
  // An empty name stands for a pilot who is in no vehicle at all.
  std::string aboard() {
    return pilot().CurrentVehicle() != nullptr ? pilot().CurrentVehicle()->object().name() : "";
  }
  void fly(float s) { seconds(s, kStepFrame); }
  // The key is down for a single frame, which makes one press. The wait afterwards lets zones and
  // prompt catch up with the new vehicle.
  void pressF() {
    keys().setKey(engine::Key::F, true);
    fly(kStepFrame);
    keys().setKey(engine::Key::F, false);
    fly(0.25f);
  }
};

TEST_F(EnterExitTest, ThePilotBoardsTheShipInReachAndStepsOutAtItsExitPoint) {
  buildScene(false);
  EXPECT_EQ(prompt(), "PRESS F TO ENTER");
  pressF();
  EXPECT_EQ(aboard(), "Ship");
  EXPECT_FALSE(object("Pod").activeSelf()) << "the pilot's body rides hidden in the ship";
  EXPECT_EQ(prompt(), "PRESS F TO EXIT");
  EXPECT_EQ(component<VehicleEnterExitManager>("Ship").Child(), &component<VehicleEnterExitManager>("Pod"));

  // Carries the ship about 8 units from where it was boarded, so a Pod left at its old place would
  // fail the distance check below.
  component<engine::Rigidbody>("Ship").setVelocity({0.0f, 0.0f, 8.0f});
  fly(1.0f);
  // The ship is stopped before the pilot leaves: the key helper runs on for a quarter second, in
  // which a ship still moving at 8 units a second would draw its exit point 2 units away from the
  // Pod.
  component<engine::Rigidbody>("Ship").setVelocity(engine::Vec3(0.0f));
  fly(kStepFrame);
  pressF();
  EXPECT_EQ(aboard(), "Pod");
  EXPECT_TRUE(object("Pod").activeSelf());
  const engine::Vec3 exit = object("ShipExit").position();
  EXPECT_NEAR(glm::distance(object("Pod").position(), exit), 0.0f, 1e-4f) << "put down beside the ship";
  EXPECT_EQ(component<VehicleEnterExitManager>("Ship").Child(), nullptr);
  EXPECT_EQ(prompt(), "PRESS F TO ENTER") << "the exit point lies in the ship's zone";
}

TEST_F(EnterExitTest, LeavingWinsOverBoardingUnlessTheInputPrefersBoarding) {
  for (const bool prioritizeExiting : {true, false}) {
    buildScene(true);
    pressF();
    ASSERT_EQ(aboard(), "Ship");
    // With the carrier in reach the same key could mean leaving or boarding, so the flag set below
    // is what decides between "Pod" and "Carrier".
    ASSERT_FALSE(component<VehicleEnterExitManager>("Ship").EnterableVehicles().empty())
        << "the carrier is in reach";
    component<PlayerVehicleEnterExitInput>("EnterExit").prioritizeExiting = prioritizeExiting;
    pressF();
    EXPECT_EQ(aboard(), prioritizeExiting ? "Pod" : "Carrier");
  }
}

TEST_F(EnterExitTest, WithoutAManagerTheInputStaysIdleAndSaysWhyWhenAsked) {
  buildScene(false);
  Vehicle& bare = scene().createObject("Bare").addComponent<Vehicle>();
  auto& input = component<PlayerVehicleEnterExitInput>("EnterExit");
  input.debugInitialization = true;
  // Binds the input directly, without moving the pilot, since the refusal depends on the
  // components of the vehicle passed in.
  input.SetVehicle(&bare);
  EXPECT_FALSE(input.Initialized());
  EXPECT_EQ(
      logCount("PlayerVehicleEnterExitInput failed to initialize - the required VehicleEnterExitManager "
               "component was not found on the vehicle."),
      1);
  input.SetVehicle(&component<Vehicle>("Ship"));
  EXPECT_EQ(logCount("PlayerVehicleEnterExitInput successfully initialized."), 1);
}

TEST_F(EnterExitTest, TheSceneMayKeepItsOwnPromptsAndTheKeyItShows) {
  buildScene(false);
  auto& input = component<PlayerVehicleEnterExitInput>("EnterExit");
  // The prompt is built from the bound key's display name, so the new binding shows up after one
  // frame.
  input.enterExitInput =
      CustomInput("General Vehicle Controls", "Enter/Exit Vehicle", engine::Key::LeftShift);
  fly(kStepFrame);
  EXPECT_EQ(prompt(), "PRESS Left Shift TO ENTER");
  // The override belongs to the vehicle the pilot is in, not to the one on offer, and its text is
  // shown as it stands, without the key's name.
  VehicleEnterExitManager& pod = component<VehicleEnterExitManager>("Pod");
  pod.overrideEnterPrompt = true;
  pod.enterPrompt = "HOP IN";
  fly(kStepFrame);
  EXPECT_EQ(prompt(), "HOP IN");
}

}  // namespace
}  // namespace game::zeltra
