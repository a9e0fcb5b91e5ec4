#include "game/worlds/home/manage_skarvel.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sight.h"
#include "game/gate/console_content.h"
#include "game/player/controls/rigidbody_first_person_controller.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

using engine::Vec3;

class GateShipTest : public testing::HomeWorldFixture {
 protected:
  ManageSkarvel& ship() { return *object("Skarvel").getComponent<ManageSkarvel>(); }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
  bool logged(const std::string& line) {
    return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
  }
};

TEST_F(GateShipTest, SeatStartUpSeatingAndTheShipsOwnDial) {
  loadHome();
  engine::SceneObject& player = object("RigidBodyFPSController");
  player.setLocalPosition({0.5f, 0.0f, -1.5f});  // beside the seat, facing it
  frames(1);
  ASSERT_EQ(gate().ship.acoterdelachaiseSkarvel, "OK");
  tap("Mesh6");
  EXPECT_EQ(ship().ChairStatus, "Ouverture");
  EXPECT_EQ(store().getString(keys::kAlreadySkarvelStart), "True");
  seconds(1.0f);
  EXPECT_EQ(ship().ChairStatus, "Open");
  EXPECT_TRUE(playing("SkarvelStartUp"));
  EXPECT_TRUE(playing("Music5"));
  EXPECT_FALSE(playing("Music2"));

  // Seating: the controls go out of sight, gravity goes off, the player is drawn to the seat.
  for (int i = 0; i < 60 && ship().SkarvelStatus != "OK"; ++i) frames(1);
  ASSERT_EQ(ship().SkarvelStatus, "OK");
  EXPECT_FALSE(gate().world.PlayerRigid->useGravity());
  EXPECT_LE(std::abs(player.localPosition().z), 0.1f);
  EXPECT_EQ(ship().DoorsStatus, "Closed");
  EXPECT_FLOAT_EQ(object("Component25_1").localPosition().y, -100.0f);
  EXPECT_LT(object("Target").localPosition().x, -1000.0f);

  // Departure three seconds later; the dial then writes a glyph a second.
  seconds(2.9f);
  EXPECT_FALSE(logged("PorteStatus : Start"));
  for (int i = 0; i < 20 && !logged("PorteStatus : Start"); ++i) frames(1);
  EXPECT_TRUE(logged("Dans PorteStatus = Start"));
  EXPECT_TRUE(logged("Je rentre ici"));
  EXPECT_EQ(ship().PorteStatus, "DejàEnclenché");
  EXPECT_EQ(ship().SkarvelStatus, "Fini");
  EXPECT_EQ(ship().ChairStatus, "AnimationFini");
  EXPECT_EQ(store().getString(keys::kDansSkarvel), "True");
  EXPECT_EQ(gate().dial.AdressCount, 1);
  EXPECT_TRUE(gate().dial.Touch[26]);
  EXPECT_FLOAT_EQ(object("Mesh22OR").localPosition().y, object("Mesh22").localPosition().y);
  seconds(6.5f);
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_EQ(gate().dial.TotalAdress, "00000000000000");
  for (int g : {26, 30, 21, 6, 28, 23, 20}) EXPECT_TRUE(gate().dial.Touch[static_cast<std::size_t>(g)]) << g;
  EXPECT_FLOAT_EQ(object("26").localPosition().z, kKeyDepths[26]) << "the console's keys never move";
  EXPECT_FALSE(gate().status.openGate());
  seconds(15.0f);
  EXPECT_TRUE(gate().status.openGate() || gate().status.GateOpen());
  EXPECT_TRUE(playing("OpenGate") || gate().status.GateOpen());
  seconds(2.0f);
  EXPECT_TRUE(gate().status.GateOpen()) << "the first-style opening ran on the manager's step";
}

TEST_F(GateShipTest, SeatIgnoredAwayFromItOrDuringTheWaveMission) {
  loadHome();
  frames(1);
  tap("Mesh4");  // the player stands far away at the start point
  EXPECT_EQ(ship().ChairStatus, "Closed");
  object("RigidBodyFPSController").setLocalPosition({0.5f, 0.0f, -1.5f});
  gate().story.Story1Step = 1;
  frames(1);
  tap("Mesh6");
  EXPECT_EQ(ship().ChairStatus, "Closed");
  gate().story.Story1Step = 0;
  frames(1);
  tap("boutonporteskarvelInterieur");  // the doors work from anywhere the ray reaches
  EXPECT_EQ(ship().DoorsStatus, "Open");
  EXPECT_TRUE(playing("SkarvelDoors"));
}

// From the start point the ship waits some 39 m off; turned to its door button the player sees it, and
// a tap there opens the doors: nothing unseen on the way (the enemy dial zone over its pad) takes the tap.
TEST_F(GateShipTest, TheDoorButtonAnswersATapFromTheStartPoint) {
  store().setString(keys::kAlreadyTutorialShow, "True");
  loadHome();
  frames(1);
  // A finger's drag across the sky turns the view to the button.
  engine::SceneObject& player = object("RigidBodyFPSController");
  const Vec3 to = object("boutonporteskarvel").position() - object("MainCamera").position();
  const float turn = std::remainder(glm::degrees(std::atan2(to.x, to.z)) - player.eulerAngles().y, 360.0f);
  const float pixels = turn / player.getComponent<RigidbodyFirstPersonController>()->mouseLook.XSensitivity;
  engine::ScriptedInput& finger = *engine::scriptedInput(engine_);
  const engine::Vec2 from = engine::screenSize(engine_) * engine::Vec2(0.5f, 0.9f);
  finger.movePointer(from);
  finger.pressPointer();
  frames(1);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    finger.movePointer(from + engine::Vec2(pixels * static_cast<float>(step) / kSteps, 0.0f));
    frames(1);
  }
  finger.releasePointer();
  frames(2);
  const engine::Camera& camera = *engine::findMainCamera(scene());
  ASSERT_EQ(engine::sightOf(camera, object("boutonporteskarvel")).verdict, engine::SightVerdict::Seen);
  EXPECT_GT(glm::length(to), 38.0f);
  tap("boutonporteskarvel");
  EXPECT_EQ(ship().DoorsStatus, "Open");
  EXPECT_TRUE(playing("SkarvelDoors"));
}

// The seating runs every frame the player sits: the doors shut once and stay shut, and a start-up sound
// already playing is not started again.
TEST_F(GateShipTest, SeatingShutsOpenDoorsOnceAndLeavesAPlayingStartUpSound) {
  loadHome();
  closeTutorial();
  engine::SceneObject& player = object("RigidBodyFPSController");
  player.setLocalPosition({0.5f, 0.0f, -1.5f});
  frames(1);
  tap("boutonporteskarvel");
  ASSERT_EQ(ship().DoorsStatus, "Open");
  seconds(1.5f);
  engine::SceneObject& doors = object("Doors");
  const float shut = 0.0f;
  ASSERT_GT(doors.localPosition().z, shut + 1.0f) << "open";
  auto& startUp = *object("SkarvelStartUp").getComponent<engine::SoundSource>();
  tap("Mesh6");
  seconds(0.5f);
  startUp.play();  // something else started it during the second before the ship's start-up
  seconds(0.75f);
  ASSERT_EQ(ship().ChairStatus, "Open");
  EXPECT_GT(startUp.playbackTime(), 0.5f) << "the ship's start-up left it playing on";
  for (int i = 0; i < 60 && ship().SkarvelStatus != "OK"; ++i) frames(1);
  ASSERT_EQ(ship().SkarvelStatus, "OK");
  seconds(1.5f);
  EXPECT_NEAR(doors.localPosition().z, shut, 1e-4f) << "the doors' clip ran to its end";
  EXPECT_EQ(ship().DoorsStatus, "Closed");
}

TEST_F(GateShipTest, ReturnFromSpaceReleasesThePlayerAtFiveSeconds) {
  store().setString(keys::kAsReset, "Vrai");
  store().setString(keys::kFromSkarvel, "True");
  engine::Vec3 uiX;
  loadHome();
  engine::SceneObject& ui = object("UI");
  EXPECT_FLOAT_EQ(ui.localPosition().x, -4000.0f);
  EXPECT_FALSE(object("SMG_04_Arms").activeSelf());
  EXPECT_TRUE(playing("CloseGate"));
  engine::SceneObject& player = object("RigidBodyFPSController");
  const Vec3 seated = player.localPosition();
  EXPECT_EQ(seated, Vec3(0.0f)) << "the manager does not place him: the scene seats him in the ship";
  frames(319);  // 319/64 s: the breath timer is just short of 5 s
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "True");
  frames(1);
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "False");
  EXPECT_EQ(gate().ship.FromSkarvel, "False");
  EXPECT_NEAR(player.localPosition().x, -1.0f, 1e-3f);
  EXPECT_NEAR(player.localPosition().z, 1.3f, 1e-3f);
  EXPECT_NEAR(object("ViewPivot").eulerAngles().y, 180.0f, 1e-2f);
  EXPECT_FLOAT_EQ(ui.localPosition().x, 0.0f);
  EXPECT_TRUE(object("SMG_04_Arms").activeSelf());
  EXPECT_TRUE(logged("TrueOn sait jamais"));
  for (const char* camera : {"SecondCamera", "ThridCamera"}) {
    EXPECT_TRUE(object(camera).getComponent<engine::Camera>()->enabled()) << camera;
  }
  (void)uiX;
}

}  // namespace
}  // namespace game
