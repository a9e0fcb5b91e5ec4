/*
 * Plays the practice level through its real scene: the player is set down beside a prop, an enemy
 * or a zone, input is sent, frames are run and the outcome is read from animator states, positions
 * and components. The fixture loads the level anew for each test, and standBy, freePointer,
 * clickAt and releaseE each run the frames their effect needs. Pointer tests depend on the lock:
 * while the pointer is locked a click goes through the crosshair, so freePointer comes before a
 * click at a chosen place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/combat/common/health.h"
#include "game/combat/flow/display_message.h"
#include "game/combat/flow/objectives.h"
#include "game/combat/template_fixture.h"
#include "game/core/world_table.h"
#include "game/props/levers.h"
#include "game/props/scene_effects.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"
#include "support/pointer_taps.h"

namespace game::testing {
namespace {

constexpr int kSettleFrames = 4;
// 256 frames at 64 a second.
constexpr int kFourSecondsOfFrames = 256;                    // longer than any of the props' movements
constexpr engine::Vec3 kBesideTheLever{0.0f, -0.5f, -2.5f};  // from the lever's post: in reach, looking at it
constexpr engine::Vec3 kBeforeTheDayNightLever{0.0f, -0.9f, -3.0f};
constexpr engine::Vec3 kOutsideTheLeversReach{0.0f, -0.5f, -5.0f};  // its trigger reaches 3 units out

// The practice level as the program loads it, with the template player moved about by hand.
class TemplatePracticeTest : public TemplateFixture {
 protected:
  void SetUp() override {
    engine_.loadScene(::scenes::kTemplatePractice);
    frames(kSettleFrames);
  }
  engine::ScriptedInput& input() { return *engine::scriptedInput(engine_); }
  // Stands the player at `offset` from `prop`, turned by `yaw` degrees from the level's +z.
  void standBy(const std::string& prop, engine::Vec3 offset, float yaw = 0.0f) {
    // The offset is added in the level's axes and does not turn with the prop. With the default
    // yaw the player looks along +z, so a negative z offset leaves the prop in front of him:
    // kBesideTheLever puts it 2.5 units ahead. The frames at the end let triggers and prompts
    // notice where he now stands.
    engine::SceneObject& player = object("Player");
    player.setPosition(object(prop).position() + offset);
    player.setEulerAngles({0.0f, yaw, 0.0f});
    frames(kSettleFrames);
  }
  // As the player frees the pointer from the crosshair.
  void freePointer() {
    input().setKey(engine::Key::Escape, true);
    frames(1);
    input().setKey(engine::Key::Escape, false);
    frames(1);
  }
  // Moving and pressing share one frame and the release comes in the next. The position matters
  // only while the pointer is free.
  void clickAt(engine::Vec2 at) {
    input().movePointer(at);
    input().pressPointer();
    frames(1);
    input().releasePointer();
    frames(1);
  }
  void releaseE() {
    // The lever answers to the key's release, so E has to be down for a frame first. The two
    // frames after the release let the handle's and the statue's animators take up their new
    // states.
    input().setKey(engine::Key::E, true);
    frames(1);
    input().setKey(engine::Key::E, false);
    frames(2);
  }
  const std::string& stateOf(const std::string& name) {
    return object(name).getComponent<engine::Animator>()->currentState();
  }
  // Reads the renderer's switch, because the prompt's object can be found whether or not it is
  // drawn.
  bool promptShown() { return object("LeverPrompt").getComponent<engine::Renderer>()->enabled(); }
};

TEST_F(TemplatePracticeTest, ReleasingEBesideTheLeverInViewPullsItAndRaisesTheStatue) {
  const float sunk = object("Statue").position().y;
  // Right beside it but turned away, the lever cannot be used.
  standBy("Lever", kBesideTheLever, 180.0f);
  releaseE();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(stateOf("LeverHandle"), "Up");
  EXPECT_EQ(stateOf("Statue"), "Lowered");

  // Same spot as before, now turned towards the lever. The direction of his look is the one thing
  // that changed, so it accounts for the prompt and the pull.
  standBy("Lever", kBesideTheLever);
  EXPECT_TRUE(promptShown());
  releaseE();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(stateOf("LeverHandle"), "Pulled");
  EXPECT_EQ(stateOf("Statue"), "Raised");
  EXPECT_TRUE(object("Lever").getComponent<engine::SoundSource>()->isPlaying());
  // The state "Raised" is entered at once but the statue takes time to come up, so its height is
  // compared after the movement has had its four seconds.
  frames(kFourSecondsOfFrames);
  EXPECT_GT(object("Statue").position().y, sunk + 2.0f) << "it stands on the ground";
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(TemplatePracticeTest, ClickingTheDayNightLeverInTheCrosshairSwapsTheSky) {
  const auto& manager = *object("DayNight").getComponent<DayNight_Manager>();
  const engine::RenderSettings& sky = *engine::renderSettings(scene());
  EXPECT_EQ(sky.skyMaterial, manager.daySkybox);
  standBy("DayNightLever", kBeforeTheDayNightLever);
  // The player's pointer is locked: a click goes where he looks, wherever the pointer's position says.
  for (const bool day : {false, true}) {
    input().pressPointer();
    frames(1);
    input().releasePointer();
    frames(1);
    // The level starts by day, so the first click (day false) has to bring the night sky and the
    // second the day sky again. The Day and Night objects switch along with it, one on and the
    // other off.
    EXPECT_EQ(sky.skyMaterial, day ? manager.daySkybox : manager.nightSkybox);
    EXPECT_EQ(object("Day").activeSelf(), day);
    EXPECT_EQ(object("Night").activeSelf(), !day);
  }
  EXPECT_NE(manager.daySkybox->baseColour(), manager.nightSkybox->baseColour());
  EXPECT_TRUE(manager.daySkybox->properties().colour(kSkyTint)) << "a tint for the shelter to darken";
}

TEST_F(TemplatePracticeTest, WalkingUnderTheSpikesDropsThemAndTouchingTheSarcophagusOpensIt) {
  // The height before the fall. The state is checked right after the trigger, the height only
  // after the movement has had time to finish.
  const float hung = object("Spikes").position().y;
  standBy("SpikesTrigger", engine::Vec3(0.0f, -2.0f, 0.0f));
  EXPECT_EQ(stateOf("Spikes"), "Dropped");
  standBy("SarcophagusTrigger", engine::Vec3(1.5f, -0.8f, 0.0f));
  EXPECT_EQ(stateOf("SarcophagusLid"), "Opened");
  frames(kFourSecondsOfFrames);
  EXPECT_LT(object("Spikes").position().y, hung - 2.0f);
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

TEST_F(TemplatePracticeTest, ADarkeningZoneKnowsThePlayerByHisCollider) {
  engine::SceneObject& zone = scene().createObject("DarkZone");
  // Eight units ahead of the player, while the box reaches 1.5 from its centre, so he starts
  // outside it and the first check sees the zone still bright.
  zone.setPosition(object("Player").position() + engine::Vec3(0.0f, 0.0f, 8.0f));
  ::scenes::kit::boxCollider(zone, engine::Vec3(3.0f), true);
  auto& fade = zone.addComponent<AtmoXfade>();
  // Gives the new component a frame to start in before the player is moved into its box.
  frames(1);
  EXPECT_EQ(fade.fadeState, FadeState::FadeBright);
  standBy("DarkZone", engine::Vec3(0.0f, -1.5f, 0.0f));
  EXPECT_EQ(fade.fadeState, FadeState::FadeDark);
}

TEST_F(TemplatePracticeTest, TheSpikePitFlashesRedAndSendsThePlayerBackEveryTime) {
  const engine::Vec3 start = object("PracticeSpawn").position();
  // The second round shows that the pit works again after it has sent the player back once.
  for (int entry = 0; entry < 2; ++entry) {
    standBy("SpikePitZone", engine::Vec3(0.0f, -0.5f, 0.0f));
    // Compared exactly: he is set down on the spawn point itself, and within the few frames that
    // standBy runs.
    EXPECT_EQ(object("Player").position(), start) << entry;
    EXPECT_EQ(stateOf("FadeRed"), "Flash") << entry;
    EXPECT_EQ(object("FadeRed").localPosition(), engine::Vec3(0.0f)) << "over the whole screen";
    // One second, enough for the flash to end and the red image to move off the screen, where it
    // cannot cover the view.
    frames(kFourSecondsOfFrames / 4);
    EXPECT_EQ(stateOf("FadeRed"), "Waiting") << entry;
    EXPECT_LT(object("FadeRed").localPosition().y, -1000.0f) << "away again";
  }
}

TEST_F(TemplatePracticeTest, UnderTheShelterTheSunAndSkyDarkenAndComeBackOutside) {
  // Reads the light at each call, so the same lambda serves for the value before, under and after
  // the shelter.
  const auto sun = [&] { return object("Sun").getComponent<engine::Light>()->intensity(); };
  const float bright = sun();
  standBy("ShelterZone", engine::Vec3(0.0f, -1.5f, 0.0f));
  frames(kFourSecondsOfFrames);
  const float dark = sun();
  EXPECT_LT(dark, bright);
  const auto* sky = engine::renderSettings(scene())->skyMaterial.get();
  ASSERT_NE(sky, nullptr);
  EXPECT_LT(sky->properties().colour(kSkyTint)->r, 0.5f);
  // The sign stands outside the shelter. The sun need not be back at its full strength after four
  // seconds, only brighter than it was inside.
  standBy("Sign", engine::Vec3(0.0f, -3.0f, -3.0f));
  frames(kFourSecondsOfFrames);
  EXPECT_GT(sun(), dark);
}

TEST_F(TemplatePracticeTest, TheBlasterBringsDownADroneAndTheCounterFollows) {
  const std::string before = object("EnemyCounter").getComponent<engine::TextLabel>()->text;
  engine::SceneObject& player = object("Player");
  // Eight units in front of the drone and one below, looking along +z, which puts it in the line
  // of fire.
  player.setPosition(object("Drone2").position() + engine::Vec3(0.0f, -1.0f, -8.0f));
  player.setEulerAngles({0.0f, 0.0f, 0.0f});
  frames(kSettleFrames);
  // If the drone were already gone, the loop below would end at once and the test would pass
  // without a shot.
  ASSERT_NE(scene().findObject("Drone2"), nullptr);
  input().pressPointer();
  // The trigger stays held until the drone is gone, for four seconds at most.
  for (int i = 0; i < kFourSecondsOfFrames && scene().findObject("Drone2") != nullptr; ++i) frames(1);
  input().releasePointer();
  frames(2);
  EXPECT_EQ(scene().findObject("Drone2"), nullptr);
  EXPECT_NE(object("EnemyCounter").getComponent<engine::TextLabel>()->text, before);
}

TEST_F(TemplatePracticeTest, ClearingTheDronesTakingTheCrateAndReachingTheEndWinsTheLevel) {
  // Kill ends an enemy without a fight, so the test does not depend on aim or on the player
  // surviving.
  for (const char* enemy : {"Drone1", "Drone2", "Drone3", "Sentinel"})
    object(enemy).getComponent<Health>()->Kill();
  frames(kSettleFrames);
  standBy("ObjectiveItem", engine::Vec3(0.0f, -0.5f, 0.0f));
  // Two of the three objectives are met here, and the level must not end before the third.
  EXPECT_EQ(scene().name(), ::scenes::kTemplatePractice) << "the far end is still to reach";
  standBy("ObjectiveReach", engine::Vec3(0.0f, -1.0f, 0.0f));
  // Waits up to 16 s for the change of scene and stops at the first frame in which the name
  // differs.
  for (int i = 0; i < 4 * kFourSecondsOfFrames && scene().name() == ::scenes::kTemplatePractice; ++i)
    frames(1);
  EXPECT_EQ(scene().name(), game::scenes::kWin);
}

// The win shows the level's message two seconds after the last objective, with the victory sound.
TEST_F(TemplatePracticeTest, TheWinMessageShowsTwoSecondsAfterTheLastObjective) {
  for (const char* enemy : {"Drone1", "Drone2", "Drone3", "Sentinel"})
    object(enemy).getComponent<Health>()->Kill();
  frames(kSettleFrames);
  for (Objective* objective : scene().findComponents<Objective>()) {
    // Objectives already met by the kills above are left alone, so each is completed once.
    if (!objective->isCompleted) objective->CompleteObjective("", "", "");
  }
  // This frame counts towards the delay: with the 120 below it makes 121 frames, about 1.89 s, and
  // with 13 more 134 frames, about 2.09 s. The message is due at 2 s, between the two.
  frames(1);
  auto* message = scene().findAny("WinMessage")->getComponent<DisplayMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_FLOAT_EQ(message->delayBeforeShowing, 2.0f);
  frames(120);  // 1.9 s after the win
  EXPECT_FALSE(message->wasDisplayed());
  frames(13);  // 2.1 s
  EXPECT_TRUE(message->wasDisplayed());
}

// The exit door leaves the practice for the home world; it wins nothing.
TEST_F(TemplatePracticeTest, TheExitDoorLeadsHomeWithoutWinning) {
  standBy("ExitDoor", engine::Vec3(0.0f, -1.5f, 0.0f));
  for (int i = 0; i < kFourSecondsOfFrames && scene().name() == ::scenes::kTemplatePractice; ++i) frames(1);
  EXPECT_EQ(scene().name(), game::scenes::kHomeWorld);
}

// Walking at the floor's edge, the player meets a wall and stays on the level.
TEST_F(TemplatePracticeTest, TheFloorsEdgesKeepThePlayerOnIt) {
  for (const auto& [edge, yaw] : {std::pair{"EdgeNorth", 0.0f}, std::pair{"EdgeEast", 90.0f},
                                  std::pair{"EdgeSouth", 180.0f}, std::pair{"EdgeWest", 270.0f}}) {
    engine::SceneObject& player = object("Player");
    const engine::Vec3 wall = object(edge).position();
    // Halfway from the level's origin to the wall, so he has open floor in front of him and must
    // walk to reach the edge.
    player.setPosition({0.5f * wall.x, 0.0f, 0.5f * wall.z});
    player.setEulerAngles({0.0f, yaw, 0.0f});
    frames(kSettleFrames);
    input().setAxis("Vertical", 1.0f);
    // Five seconds of walking, with the player turned to face the wall being tested.
    frames(5 * 64);
    input().setAxis("Vertical", 0.0f);
    frames(kSettleFrames);
    const engine::Vec3 at = player.position();
    EXPECT_LT(std::abs(at.x), 30.0f) << edge;
    EXPECT_LT(std::abs(at.z), 30.0f) << edge;
    // A player who had passed the wall and fallen off could still be within the 30 units for a
    // moment, so his height is checked too.
    EXPECT_GT(at.y, -0.5f) << edge << ": still on the floor";
  }
}

// The end screens lead back: to the practice, or to the home world.
TEST_F(TemplatePracticeTest, TheEndScreensLeadBackToThePracticeOrTheHomeWorld) {
  // The four rows pair both end screens with both buttons, since each button has to lead to the
  // same place from either screen.
  for (const auto& [screen, button, expected] :
       {std::tuple{game::scenes::kWin, "PlayAgain", std::string_view(::scenes::kTemplatePractice)},
        std::tuple{game::scenes::kLose, "HomeWorld", game::scenes::kHomeWorld},
        std::tuple{game::scenes::kWin, "HomeWorld", game::scenes::kHomeWorld},
        std::tuple{game::scenes::kLose, "PlayAgain", std::string_view(::scenes::kTemplatePractice)}}) {
    engine_.loadScene(screen);
    // The end of a game frees the pointer the practice locked, as these screens come.
    engine_.system<engine::Input>()->setPointerLocked(false);
    frames(2);
    ASSERT_TRUE(support::queueTap(engine_, object(button)));
    frames(2);
    EXPECT_EQ(scene().name(), expected) << screen << " " << button;
  }
}

TEST_F(TemplatePracticeTest, DronesShootAPlayerWhoComesNear) {
  Health& health = *object("Player").getComponent<Health>();
  standBy("Drone2", engine::Vec3(0.0f, -1.0f, -6.0f));
  // Ends at the first loss of health, or after 16 s if no shot lands.
  for (int i = 0; i < 4 * kFourSecondsOfFrames && health.currentHealth == health.maxHealth; ++i) frames(1);
  EXPECT_LT(health.currentHealth, health.maxHealth);
}

TEST_F(TemplatePracticeTest, ATapOnTheLeverItselfPullsItAndOneBesideItInItsReachDoesNot) {
  struct Case {
    const char* what;
    engine::Vec3 aim;  // from the lever's post
    bool finger;       // a finger, or the mouse freed from the crosshair
    bool pulled;
  };
  const Case cases[] = {
      {"a click on the post", {0.0f, 0.0f, 0.0f}, false, true},
      {"a finger on the post, the mouse locked", {0.0f, 0.0f, 0.0f}, true, true},
      {"a click beside the post, on its reach", {1.5f, 0.0f, 0.0f}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the level again for each case; otherwise the lever pulled in the first case would
    // still be down in the next ones.
    SetUp();
    // Out of the lever's reach, so standing near it plays no part and the pointer has to do the
    // pulling.
    standBy("Lever", kOutsideTheLeversReach);
    // Looked up inside the loop because the reload has replaced the scene along with its camera.
    const engine::Camera& eye = *engine::findMainCamera(scene());
    // Projects the aimed point through the player's view. The third case aims 1.5 units to the
    // side, inside the lever's trigger but off the post, where a click must do nothing.
    const engine::Vec2 at(eye.worldToScreenPoint(object("Lever").position() + c.aim));
    if (c.finger) {
      // A touch brings its own position, so it works with the pointer still locked, while the
      // mouse has to be freed first.
      input().beginTouch(1, at);
      frames(1);
      input().endTouch(1, at);
      frames(1);
    } else {
      freePointer();
      clickAt(at);
    }
    frames(1);
    EXPECT_EQ(stateOf("LeverHandle"), c.pulled ? "Pulled" : "Up");
    EXPECT_EQ(stateOf("Statue"), c.pulled ? "Raised" : "Lowered");
  }
}

TEST_F(TemplatePracticeTest, AClickOnTheMapSendsTheRoverToTheGroundUnderItAndOneOffTheMapDoesNot) {
  constexpr engine::Vec3 kSpot{-10.0f, 0.0f, 20.0f};  // in the yard, north-east of the rover
  const engine::Camera& map = *object("MapCamera").getComponent<engine::Camera>();
  const engine::Vec2 onMap(map.worldToScreenPoint(kSpot));
  // Makes sure the chosen spot lies within the map's part of the screen; a click outside it would
  // not test the map at all.
  ASSERT_TRUE(map.pixelRect().contains(onMap));
  const engine::Vec3 start = object("Rover").position();
  auto& rover = *object("Rover").getComponent<engine::NavAgent>();
  // Off the map the main view shows the ground too, yet nothing is sent; nor by a click through the
  // crosshair (the click before locked the pointer again), which lies off the map whatever the mouse's
  // position says.
  freePointer();
  clickAt({640.0f, 200.0f});
  clickAt(onMap);
  EXPECT_FALSE(rover.hasPath());
  EXPECT_EQ(object("Rover").position(), start);

  // The clicks before have locked the pointer again, so it has to be freed a second time for the
  // position to count.
  freePointer();
  clickAt(onMap);
  EXPECT_NEAR(rover.destination().x, kSpot.x, 0.05f);
  EXPECT_NEAR(rover.destination().y, kSpot.y, 0.05f);
  EXPECT_NEAR(rover.destination().z, kSpot.z, 0.05f);
  frames(kFourSecondsOfFrames);
  const engine::Vec3 at = object("Rover").position();
  // Compares x and z alone, since the height of the rover's own position need not be that of the
  // ground it was sent to.
  EXPECT_NEAR(glm::length(engine::Vec2(at.x, at.z) - engine::Vec2(kSpot.x, kSpot.z)), 0.0f, 0.5f)
      << "it drove there";
  EXPECT_TRUE(logLines_.empty()) << logLines_.front();
}

// The pause menu holds everything under it: a click on the map beside it sends no rover, while the
// menu's own slider follows the pointer; once the menu is closed the map answers again.
TEST_F(TemplatePracticeTest, UnderThePauseMenuOnlyTheMenuAnswers) {
  constexpr engine::Vec3 kSpot{-10.0f, 0.0f, 20.0f};
  const engine::Vec2 onMap(object("MapCamera").getComponent<engine::Camera>()->worldToScreenPoint(kSpot));
  auto& rover = *object("Rover").getComponent<engine::NavAgent>();
  input().setKey(engine::Key::Tab, true);
  frames(1);
  input().setKey(engine::Key::Tab, false);
  frames(1);
  ASSERT_TRUE(object("PauseMenu").activeSelf());
  // No Escape is needed here: the open menu leaves the pointer free, as the slider below shows by
  // following its position.
  clickAt(onMap);
  EXPECT_FALSE(rover.hasPath());

  auto& sensitivity = *object("LookSensitivity").getComponent<engine::Slider>();
  const engine::Rect track = object("LookSensitivity").getComponent<engine::UiRect>()->screenRect();
  // Nine tenths along the track and halfway up it, so the slider should read about 0.9.
  clickAt(track.min + track.size() * engine::Vec2(0.9f, 0.5f));
  EXPECT_NEAR(sensitivity.normalizedValue(), 0.9f, 0.02f);

  ASSERT_TRUE(support::queueTap(engine_, object("CloseMenu")));
  frames(2);
  ASSERT_FALSE(object("PauseMenu").activeSelf());
  freePointer();
  clickAt(onMap);
  // The same click at the same place as under the menu, so the earlier refusal came from the menu
  // and not from the spot.
  EXPECT_TRUE(rover.hasPath());
}

TEST_F(TemplatePracticeTest, AHitEnemysHealthBarFloatsOverItTurnedToThePlayer) {
  engine::SceneObject& drone = object("Drone2");
  engine::SceneObject& pivot = *drone.findChild("HealthBarPivot");
  EXPECT_FALSE(pivot.activeSelf()) << "hidden at full health";
  // The bar is hidden until the drone is hurt. Fifteen points leave the fill at 0.75, which makes
  // them a quarter of a full health of 60.
  drone.getComponent<Health>()->TakeDamage(15.0f, nullptr);
  frames(1);
  ASSERT_TRUE(pivot.activeSelf());
  const engine::Canvas& board = *pivot.findChild("HealthBarCanvas")->getComponent<engine::Canvas>();
  EXPECT_TRUE(board.inWorld());
  EXPECT_FLOAT_EQ(pivot.findChild("HealthBarCanvas")
                      ->findChild("HealthBarFill")
                      ->getComponent<engine::Image>()
                      ->fillAmount(),
                  0.75f);

  const engine::Camera& eye = *engine::findMainCamera(scene());
  // The direction from the bar to the player's eye. The pivot's forward has to match it (dot
  // product near 1) and the board's forward has to oppose it (near -1), since the board is read
  // from behind its own forward axis.
  const engine::Vec3 toEye = glm::normalize(eye.object().position() - pivot.position());
  EXPECT_GT(glm::dot(pivot.forward(), toEye), 0.999f) << "the pivot looks at the player";
  EXPECT_LT(glm::dot(board.object().forward(), toEye), -0.999f)
      << "the board is read along the player's view";
  const engine::Vec3 bar = eye.worldToScreenPoint(board.worldPoint({0.0f, 0.0f}));
  const engine::Vec3 body = eye.worldToScreenPoint(drone.position());
  // On the screen the bar's centre must be in line with the drone within one pixel and more than
  // ten pixels higher.
  EXPECT_NEAR(bar.x, body.x, 1.0f);
  EXPECT_GT(bar.y, body.y + 10.0f) << "above the drone";
  // The fill runs from the bar's left as the player sees it.
  const engine::Vec3 left = eye.worldToScreenPoint(board.worldPoint({-40.0f, 0.0f}));
  // The point 40 units left of the board's centre must also appear to the left on the screen. On a
  // board turned the wrong way round it would land on the right, and the bar would look mirrored.
  EXPECT_LT(left.x, bar.x);
}

}  // namespace
}  // namespace game::testing
