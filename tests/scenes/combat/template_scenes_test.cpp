#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text_label.h"
#include "game/combat/common/health.h"
#include "game/combat/template_fixture.h"
#include "game/core/world_table.h"
#include "game/props/levers.h"
#include "game/props/scene_effects.h"
#include "scenes/combat/combat_scenes.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/kit/template_kit.h"

namespace game::testing {
namespace {

constexpr int kSettleFrames = 4;
constexpr int kFourSecondsOfFrames = 256;                    // longer than any of the props' movements
constexpr engine::Vec3 kBesideTheLever{0.0f, -0.5f, -2.5f};  // from the lever's post: in reach, looking at it
constexpr engine::Vec3 kBeforeTheDayNightLever{0.0f, -0.9f, -3.0f};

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
    engine::SceneObject& player = object("Player");
    player.setPosition(object(prop).position() + offset);
    player.setEulerAngles({0.0f, yaw, 0.0f});
    frames(kSettleFrames);
  }
  void releaseE() {
    input().setKey(engine::Key::E, true);
    frames(1);
    input().setKey(engine::Key::E, false);
    frames(2);
  }
  const std::string& stateOf(const std::string& name) {
    return object(name).getComponent<engine::Animator>()->currentState();
  }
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

  standBy("Lever", kBesideTheLever);
  EXPECT_TRUE(promptShown());
  releaseE();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(stateOf("LeverHandle"), "Pulled");
  EXPECT_EQ(stateOf("Statue"), "Raised");
  EXPECT_TRUE(object("Lever").getComponent<engine::SoundSource>()->isPlaying());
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
    EXPECT_EQ(sky.skyMaterial, day ? manager.daySkybox : manager.nightSkybox);
    EXPECT_EQ(object("Day").activeSelf(), day);
    EXPECT_EQ(object("Night").activeSelf(), !day);
  }
  EXPECT_NE(manager.daySkybox->baseColour(), manager.nightSkybox->baseColour());
  EXPECT_TRUE(manager.daySkybox->properties().colour(kSkyTint)) << "a tint for the shelter to darken";
}

TEST_F(TemplatePracticeTest, WalkingUnderTheSpikesDropsThemAndTouchingTheSarcophagusOpensIt) {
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
  zone.setPosition(object("Player").position() + engine::Vec3(0.0f, 0.0f, 8.0f));
  ::scenes::kit::boxCollider(zone, engine::Vec3(3.0f), true);
  auto& fade = zone.addComponent<AtmoXfade>();
  frames(1);
  EXPECT_EQ(fade.fadeState, FadeState::FadeBright);
  standBy("DarkZone", engine::Vec3(0.0f, -1.5f, 0.0f));
  EXPECT_EQ(fade.fadeState, FadeState::FadeDark);
}

TEST_F(TemplatePracticeTest, TheSpikePitFlashesRedAndSendsThePlayerBackEveryTime) {
  const engine::Vec3 start = object("PracticeSpawn").position();
  for (int entry = 0; entry < 2; ++entry) {
    standBy("SpikePitZone", engine::Vec3(0.0f, -0.5f, 0.0f));
    EXPECT_EQ(object("Player").position(), start) << entry;
    EXPECT_EQ(stateOf("FadeRed"), "Flash") << entry;
    EXPECT_EQ(object("FadeRed").localPosition(), engine::Vec3(0.0f)) << "over the whole screen";
    frames(kFourSecondsOfFrames / 4);
    EXPECT_EQ(stateOf("FadeRed"), "Waiting") << entry;
    EXPECT_LT(object("FadeRed").localPosition().y, -1000.0f) << "away again";
  }
}

TEST_F(TemplatePracticeTest, UnderTheShelterTheSunAndSkyDarkenAndComeBackOutside) {
  const auto sun = [&] { return object("Sun").getComponent<engine::Light>()->intensity(); };
  const float bright = sun();
  standBy("ShelterZone", engine::Vec3(0.0f, -1.5f, 0.0f));
  frames(kFourSecondsOfFrames);
  const float dark = sun();
  EXPECT_LT(dark, bright);
  const auto* sky = engine::renderSettings(scene())->skyMaterial.get();
  ASSERT_NE(sky, nullptr);
  EXPECT_LT(sky->properties().colour(kSkyTint)->r, 0.5f);
  standBy("Sign", engine::Vec3(0.0f, -3.0f, -3.0f));
  frames(kFourSecondsOfFrames);
  EXPECT_GT(sun(), dark);
}

TEST_F(TemplatePracticeTest, TheBlasterBringsDownADroneAndTheCounterFollows) {
  const std::string before = object("EnemyCounter").getComponent<engine::TextLabel>()->text;
  engine::SceneObject& player = object("Player");
  player.setPosition(object("Drone2").position() + engine::Vec3(0.0f, -1.0f, -8.0f));
  player.setEulerAngles({0.0f, 0.0f, 0.0f});
  frames(kSettleFrames);
  ASSERT_NE(scene().findObject("Drone2"), nullptr);
  input().pressPointer();
  for (int i = 0; i < kFourSecondsOfFrames && scene().findObject("Drone2") != nullptr; ++i) frames(1);
  input().releasePointer();
  frames(2);
  EXPECT_EQ(scene().findObject("Drone2"), nullptr);
  EXPECT_NE(object("EnemyCounter").getComponent<engine::TextLabel>()->text, before);
}

TEST_F(TemplatePracticeTest, ClearingTheDronesTakingTheCrateAndReachingTheEndWinsTheLevel) {
  for (const char* enemy : {"Drone1", "Drone2", "Drone3", "Sentinel"}) object(enemy).getComponent<Health>()->Kill();
  frames(kSettleFrames);
  standBy("ObjectiveItem", engine::Vec3(0.0f, -0.5f, 0.0f));
  EXPECT_EQ(scene().name(), ::scenes::kTemplatePractice) << "the far end is still to reach";
  standBy("ObjectiveReach", engine::Vec3(0.0f, -1.0f, 0.0f));
  for (int i = 0; i < 4 * kFourSecondsOfFrames && scene().name() == ::scenes::kTemplatePractice; ++i) frames(1);
  EXPECT_EQ(scene().name(), game::scenes::kWin);
}

TEST_F(TemplatePracticeTest, DronesShootAPlayerWhoComesNear) {
  Health& health = *object("Player").getComponent<Health>();
  standBy("Drone2", engine::Vec3(0.0f, -1.0f, -6.0f));
  for (int i = 0; i < 4 * kFourSecondsOfFrames && health.currentHealth == health.maxHealth; ++i) frames(1);
  EXPECT_LT(health.currentHealth, health.maxHealth);
}

}  // namespace
}  // namespace game::testing
