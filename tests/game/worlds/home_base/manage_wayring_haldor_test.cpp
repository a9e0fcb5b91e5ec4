#include "game/worlds/home_base/manage_wayring_haldor.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "game/worlds/home_base/home_base_fixture.h"

namespace game {
namespace {

using engine::Vec3;

constexpr std::initializer_list<int> kHomeWorldGlyphs = {26, 30, 21, 6, 28, 23, 20};
constexpr const char* kLit = "Materials/Other/Wayring_Lock_L2";
constexpr const char* kUnlit = "Materials/Other/Wayring_Lock_L_Red";
constexpr const char* kLampNames[] = {"Lock_Light.002", "Lock_Light.013", "Lock_Light.003", "Lock_Light.014",
                                      "Lock_Light.004", "Lock_Light.015", "Lock_Light.008", "Lock_Light.012",
                                      "Lock_Light.007", "Lock_Light.011", "Lock_Light.006", "Lock_Light.010",
                                      "Lock_Light.005", "Lock_Light.009"};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ManageWayringHaldorTest : public testing::HomeBaseFixture {
 protected:
  // The iris that closed behind the arriving player opened again by its button, after the intro.
  void openTheIris() {
    tap("Iris");
    seconds(3.1f);
    ASSERT_EQ(iris().IrisStatus, "Open");
  }
  float dialogueX() { return object("Dialogue").localPosition().x; }
};

TEST_F(ManageWayringHaldorTest, FirstVisitStartsAtTheGateClosingWithTheIntroPending) {
  store().setString(keys::kDifficulty, "Hard");
  loadBase();
  const engine::SceneObject& player = object("RigidBodyFPSController");
  expectNear(player.localPosition(), kHomeBaseStart);
  EXPECT_NEAR(std::abs(glm::dot(player.rotation(), engine::quatFromEuler({0.0f, -0.131f, 0.0f}))), 1.0f,
              1e-6f);
  EXPECT_TRUE(base().status.ClosingGate()) << "every visit starts with the horizon closing";
  EXPECT_EQ(base().horizon.VortexMatClosing, 0);
  EXPECT_EQ(iris().IrisStatus, "Open");
  EXPECT_FALSE(irisBlocks());
  EXPECT_EQ(base().story.FirstTime, "ScenarioEnCours");
  EXPECT_EQ(store().entries().count(keys::kFirstTime), 0u) << "the running story is never stored";
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_FLOAT_EQ(dialogueX(), -1980.0f) << "the panel waits 2000 to the left of where the scene put it";
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(pending(n), n == 1) << n;
  EXPECT_EQ(base().dial.difficulty, "Easy") << "the base reads no stored difficulty";
  EXPECT_FLOAT_EQ(base().dial.ro2, 94.4f);
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, -103.51f);
  EXPECT_FALSE(playing("Music1"));
  EXPECT_FALSE(playing("Music2"));
  for (const char* effect : {"AirGate1", "AirGate4", "Weeper Ground Particles"})
    EXPECT_FALSE(effectPlaying(effect));
  // The creation step logs the stored story flag, and the hologram's height before and after it is set.
  EXPECT_EQ(count("FirstTimeTrue"), 1u);
  const auto at = std::find(logLines_.begin(), logLines_.end(), "-1999.22");
  ASSERT_NE(at, logLines_.end());
  EXPECT_EQ(*(at + 1), "0.78");
  EXPECT_FLOAT_EQ(object("Weeper DEMO").localPosition().y, 0.78f);

  for (std::string_view key : {keys::kPlanetEgypt, keys::kPlanetForest, keys::kPlanetEarth})
    EXPECT_EQ(store().getString(key), "true") << key;
  for (std::string_view key :
       {keys::kPlanetLave, keys::kPlanetSnow, keys::kPlanetCave, keys::kPlanetDesert, keys::kPlanetHunt})
    EXPECT_EQ(store().getString(key), "false") << key;
  frames(1);
  EXPECT_EQ(object("EarthText").getComponent<engine::TextLabel>()->text, "Earth Planet");
  EXPECT_FLOAT_EQ(object("EarthSymbole").localPosition().y, -370.0f);
  EXPECT_EQ(object("UnknowEarth").getComponent<engine::TextLabel>()->text, "");
  EXPECT_FLOAT_EQ(object("VolcanoSymbole").localPosition().y, -2000.0f);
}

TEST_F(ManageWayringHaldorTest, ArrivalPushOutTakesTwentyFramesAndTheIrisClosesOnTheNext) {
  loadBase();
  const float startZ = object("RigidBodyFPSController").localPosition().z;
  for (int i = 1; i <= 20; ++i) {
    frames(1);
    EXPECT_NEAR(object("RigidBodyFPSController").localPosition().z, startZ + 0.05f * static_cast<float>(i),
                1e-3f);
    ASSERT_EQ(base().world.Invortex, "true") << i;
    ASSERT_EQ(iris().IrisStatus, "Open") << i;
  }
  frames(1);
  EXPECT_EQ(base().world.Invortex, "false");
  EXPECT_NEAR(object("RigidBodyFPSController").localPosition().z, startZ + 1.0f, 1e-3f);
  EXPECT_EQ(iris().IrisStatus, "EnTransitC");
  EXPECT_TRUE(iris().CloseIrisAtStart);
  EXPECT_TRUE(irisBlocks()) << "the collider blocks from the first frame of the closing";
  EXPECT_TRUE(playing("IrisClose"));
  EXPECT_TRUE(object("IrisBlades").getComponent<engine::AnimationPlayer>()->isPlaying("Irisclose2write"));
  frames(191);  // 3 s at 1/64 s a frame
  EXPECT_EQ(iris().IrisStatus, "EnTransitC");
  frames(1);
  EXPECT_EQ(iris().IrisStatus, "Close");

  // Back in the arrival zone the player is not pushed again, and the iris closes only once a visit.
  standAt(object("Cylinder").position() + Vec3(0.0f, -2.5f, 1.6f), 0.0f);
  const float z = object("RigidBodyFPSController").localPosition().z;
  frames(5);
  EXPECT_NEAR(object("RigidBodyFPSController").localPosition().z, z, 1e-3f);
}

TEST_F(ManageWayringHaldorTest, ItsOwnAddressAndItsTwinFailOnTheSeventhPress) {
  struct Row {
    const char* name;
    std::initializer_list<int> glyphs;
  };
  const Row rows[] = {{"own address", {16, 12, 22, 5, 27, 33, 20}},
                      {"the same text", {16, 12, 2, 25, 27, 33, 20}}};
  for (const Row& row : rows) {
    resetGateStates();
    loadBaseAfterTheIntro();
    settle();
    standAtConsole();
    const auto last = row.glyphs.end() - 1;
    for (auto g = row.glyphs.begin(); g != last; ++g) tapKeys({*g});
    ASSERT_EQ(base().dial.AdressCount, 6) << row.name;
    tap(std::to_string(*last));
    EXPECT_EQ(base().dial.AdressCount, 0) << row.name;
    EXPECT_TRUE(base().dial.TotalAdress.empty()) << row.name;
    EXPECT_TRUE(playing("KelpadFail")) << row.name;
    EXPECT_FALSE(playing("StartRotate")) << row.name;
    EXPECT_FALSE(base().status.GateEnclenche()) << row.name;
    // The base has no depth table: pressed keys stay where the press put them.
    EXPECT_FLOAT_EQ(object("16").localPosition().z, 0.0f) << row.name;
    EXPECT_FLOAT_EQ(object("16Open").localPosition().z, 0.0f) << row.name;
    seconds(5.0f);
    EXPECT_FALSE(base().status.openGate() || base().status.GateOpen()) << row.name;
  }
}

TEST_F(ManageWayringHaldorTest, AnyOtherSevenKeysLockAndOpenByThemselvesAtTheirFrames) {
  struct Row {
    const char* name;
    std::initializer_list<int> glyphs;
    int waitAfterTheSixth;  // frames
  };
  const Row rows[] = {{"home world", kHomeWorldGlyphs, 0},
                      {"no point of origin", {1, 2, 3, 4, 5, 6, 7}, 0},
                      {"a wait after the sixth", kHomeWorldGlyphs, 100}};
  for (const Row& row : rows) {
    resetGateStates();
    logLines_.clear();
    loadBaseAfterTheIntro();
    settle();
    openTheIris();
    standAtConsole();
    const auto last = row.glyphs.end() - 1;
    for (auto g = row.glyphs.begin(); g != last; ++g) tapKeys({*g});
    // A manual dial: no press sound, and the first pair stays dark for the base's own dial sequence.
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(playing("Press" + std::to_string(n))) << row.name;
    EXPECT_EQ(materialOf("Lock_Light.002"), kUnlit) << row.name;
    EXPECT_EQ(materialOf("Lock_Light.006"), kLit) << row.name;  // pair 5, the sixth glyph's

    // With an even count the ring turns back, so a wait before the seventh makes the lock come later.
    const float roAtTheSixth = base().dial.ro;
    frames(row.waitAfterTheSixth);
    EXPECT_FLOAT_EQ(base().dial.ro, roAtTheSixth - static_cast<float>(row.waitAfterTheSixth)) << row.name;
    const float roAtTheSeventh = base().dial.ro;
    tap(std::to_string(*last));
    ASSERT_EQ(base().dial.AdressCount, 7) << row.name;
    const int lockFrames = framesUntil([&] { return base().status.GateEnclenche(); });
    EXPECT_EQ(lockFrames, static_cast<int>(360.0f - roAtTheSeventh)) << row.name;
    EXPECT_TRUE(playing("Chevron7Locked")) << row.name;
    EXPECT_EQ(materialOf("Lock_Light.005"), kLit) << row.name;
    EXPECT_FALSE(playing("LockChevron")) << row.name;
    // 0.5 s later the air blasts stop (the routine's own lock sound waits for a ring not yet locked, so
    // it stays silent), and the gate opens 2 s after that (1/64 s a frame).
    extras().AirGate[1]->play();
    frames(32);
    EXPECT_FALSE(effectPlaying("AirGate1")) << row.name;
    EXPECT_FALSE(playing("LockChevron")) << row.name;
    frames(127);
    EXPECT_FALSE(base().status.openGate()) << row.name;
    frames(1);
    EXPECT_TRUE(base().status.openGate()) << row.name;
    EXPECT_TRUE(playing("OpenGate")) << row.name;
    EXPECT_FALSE(base().status.GateOpenWithIris()) << row.name;
    EXPECT_EQ(count("JE lance le son manage"), 1u) << row.name;
    // Fourteen opening steps of 0.05 s, four frames each.
    EXPECT_EQ(framesUntil([&] { return base().status.GateOpen(); }), 56) << row.name;
    EXPECT_GT(count("je rentre dans opengate "), 50u) << row.name;
    // Behind the open iris the burst grows: 14 frames to full size.
    EXPECT_EQ(framesUntil([&] { return base().horizon.vortex; }), 14) << row.name;
    EXPECT_NEAR(object("Vortex0").localScale().z, 0.84f, 1e-4f) << row.name;
  }
}

TEST_F(ManageWayringHaldorTest, AGateOpenedBehindTheClosedIrisShowsNoBurstAndKeepsThePlayerOut) {
  loadBaseAfterTheIntro();
  settle();
  ASSERT_EQ(iris().IrisStatus, "Close");
  for (int g : kHomeWorldGlyphs) ASSERT_TRUE(enterGlyph(base(), g));
  framesUntil([&] { return base().status.GateOpen(); });
  EXPECT_TRUE(base().status.GateOpenWithIris());
  frames(40);
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, -103.51f);
  EXPECT_FLOAT_EQ(object("Vortex0").localScale().z, 0.0f);
  walkIn();
  EXPECT_FALSE(base().world.esplay) << "closed";
  tap("Iris");
  walkIn();
  EXPECT_FALSE(base().world.esplay) << "opening";
  EXPECT_FALSE(irisBlocks()) << "the collider is off from the first frame of the opening";
  seconds(3.1f);
  standAtConsole();
  frames(1);  // a frame of 1/64 s may hold no physics step: this one sees him leave the horizon
  walkIn();
  EXPECT_TRUE(base().world.esplay) << "open";
}

TEST_F(ManageWayringHaldorTest, TheIrisButtonWaitsForTheStoryAndIgnoresPressesInTransit) {
  loadBase();
  settle();
  ASSERT_EQ(iris().IrisStatus, "Close");
  for (std::string_view first : {"True", "ScenarioEnCours"}) {
    base().story.FirstTime = std::string(first);
    tap("Iris");
    frames(2);
    EXPECT_EQ(iris().IrisStatus, "Close") << first;
  }

  base().story.FirstTime = "False";
  // A move completes in its 3 s even when its sound is already playing.
  object("IrisOpen").getComponent<engine::SoundSource>()->play();
  tap("Iris");
  EXPECT_EQ(iris().IrisStatus, "EnTransitO");
  EXPECT_TRUE(object("IrisBlades").getComponent<engine::AnimationPlayer>()->isPlaying("irisopen2write"));
  frames(20);
  tap("Iris");
  EXPECT_EQ(count("JE suis en transit : EnTransitO"), 1u);
  EXPECT_EQ(iris().IrisStatus, "EnTransitO");
  seconds(3.0f);
  EXPECT_EQ(iris().IrisStatus, "Open");
  tap("Iris");
  EXPECT_EQ(iris().IrisStatus, "EnTransitC");
  EXPECT_TRUE(irisBlocks());
  tap("Iris");
  EXPECT_EQ(count("JE suis en transit : EnTransitC"), 1u);
  seconds(3.1f);
  EXPECT_EQ(iris().IrisStatus, "Close") << "a run that closes the iris does not open it again";
}

TEST_F(ManageWayringHaldorTest, HorizonLightsFollowTheIrisOneStepAFrame) {
  struct Row {
    const char* style;
    const char* light;  // of the style in place: stepped while the gate is open
    float shutSettles;  // its range behind a shut iris
    float openSettles;  // and behind an open one
    const char* other;  // of the style not in place: set at the end of each move
    float otherShut;
    float otherOpen;
  };
  const Row rows[] = {{"GateOrvel", "BlueLight", 39.0f, 81.0f, "GreyLight", 15.0f, 50.0f},
                      {"GateTessan", "GreyLight", 14.0f, 41.0f, "BlueLight", 40.0f, 80.0f}};
  for (const Row& row : rows) {
    resetGateStates();
    store().setString(keys::kGateInPlace, row.style);
    loadBaseAfterTheIntro();
    settle();
    ASSERT_EQ(iris().IrisStatus, "Close");
    EXPECT_FLOAT_EQ(lightRange(row.other), row.otherShut) << row.style;
    base().status.finishOpening();  // an open horizon, however it opened
    const float start = lightRange(row.light);
    frames(1);
    EXPECT_FLOAT_EQ(lightRange(row.light), start - 1.0f) << row.style;
    frames(100);
    EXPECT_FLOAT_EQ(lightRange(row.light), row.shutSettles) << row.style;
    tap("Iris");
    EXPECT_FLOAT_EQ(lightRange(row.light), row.shutSettles + 1.0f) << row.style;
    seconds(3.1f);
    frames(100);
    EXPECT_FLOAT_EQ(lightRange(row.light), row.openSettles) << row.style;
    EXPECT_FLOAT_EQ(lightRange(row.other), row.otherOpen) << row.style;
    EXPECT_FLOAT_EQ(object(row.other).getComponent<engine::Light>()->intensity(), 0.0f) << row.style;
  }
}

TEST_F(ManageWayringHaldorTest, OpenGateClosesItselfAfterThreeMinutesWithTheChevronsDark) {
  loadBaseAfterTheIntro();
  settle();
  for (int g : kHomeWorldGlyphs) ASSERT_TRUE(enterGlyph(base(), g));
  framesUntil([&] { return base().status.GateOpen(); });
  constexpr float kEighth = 0.125f;
  int open = 0;
  while (base().status.GateOpen() && open < 2000) {
    frames(1, kEighth);
    ++open;
  }
  EXPECT_EQ(open, 180 * 8) << "three minutes open";
  EXPECT_TRUE(base().status.ClosingGate());
  EXPECT_FALSE(base().status.ResetKelpad()) << "the dial is cleared in the frame the closing begins";
  EXPECT_EQ(base().dial.AdressCount, 0);
  EXPECT_TRUE(base().dial.TotalAdress.empty());
  for (const char* lamp : kLampNames) EXPECT_EQ(materialOf(lamp), kUnlit) << lamp;
  EXPECT_TRUE(enterGlyph(base(), 9)) << "a new dial can start at once";
  seconds(3.0f);
  EXPECT_FALSE(base().status.ClosingGate());
  EXPECT_FLOAT_EQ(base().horizon.TimerGateOpen, 0.0f);
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Other/Transparent");
}

TEST_F(ManageWayringHaldorTest, OpenTimeCarriesOverUntilAClosingAfterTheIntro) {
  // A reset without a closing (the travel trigger's) keeps the open time: the next opening closes sooner.
  loadBaseAfterTheIntro();
  settle();
  base().status.finishOpening();
  seconds(100.0f);
  base().status.requestReset();
  frames(1);
  ASSERT_FALSE(base().status.GateOpen());
  EXPECT_NEAR(base().horizon.TimerGateOpen, 100.0f, 0.05f);
  base().status.finishOpening();
  seconds(79.9f);
  EXPECT_TRUE(base().status.GateOpen());
  seconds(0.2f);
  EXPECT_TRUE(base().status.ClosingGate());

  // Across visits: the arrival's closing clears it once the intro is over, and keeps it before.
  struct Row {
    bool introPlayed;
    bool kept;
  };
  for (const Row row : {Row{true, false}, Row{false, true}}) {
    resetGateStates();
    store().setString(keys::kFirstTime, row.introPlayed ? "False" : "True");
    base().horizon.TimerGateOpen = 60.0f;
    loadBase();
    seconds(3.0f);
    ASSERT_FALSE(base().status.ClosingGate());
    EXPECT_EQ(base().horizon.TimerGateOpen == 60.0f, row.kept) << row.introPlayed;
  }
}

TEST_F(ManageWayringHaldorTest, OptionsStayShutWhileTheStoryIsPendingAndToggleAfterIt) {
  loadBase();
  frames(1);
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_FALSE(base().panels.OptionShow) << "untouched while the story is pending";
  EXPECT_EQ(base().story.FirstTime, "ScenarioEnCours");

  // The story ended in this scene: the creation step's OptionShow makes the first press hide.
  base().story.FirstTime = "False";
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, 31.0f, 0.0f));
  EXPECT_EQ(object("OrvelOption").localPosition(), Vec3(0.0f, 0.0f, 0.0f));
  // The page slide: 19 frames out to the address book, 19 back.
  haldor().ChangeOptionPlus1();
  EXPECT_EQ(framesUntil([&] { return object("Options").localPosition().x <= -1900.0f; }), 19);
  haldor().ChangeOptionMoins1();
  EXPECT_EQ(framesUntil([&] { return object("Options").localPosition().x >= 0.0f; }), 19);
  tap("Quit");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));

  // A later visit: the start step's call leaves it hidden and ready to open; an unknown style opens nothing.
  loadBaseAfterTheIntro();
  frames(1);
  EXPECT_TRUE(base().panels.OptionShow);
  base().style.GateInPlace = "GateUnknown";
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_FALSE(base().panels.OptionShow);
}

TEST_F(ManageWayringHaldorTest, ResetPositionAndACameraSwitchWithNoSecondView) {
  loadBaseAfterTheIntro();
  settle();
  haldor().ResetPosition();
  expectNear(object("RigidBodyFPSController").localPosition(), {95.54f, 213.152f, 58.129f});
  EXPECT_NEAR(std::abs(glm::dot(object("RigidBodyFPSController").rotation(),
                                engine::quatFromEuler({0.0f, 2.576f, 0.0f}))),
              1.0f, 1e-6f);
  // Nothing binds a second camera on the base: the switch keeps the main view on.
  haldor().SwitchCamera();
  EXPECT_TRUE(object("MainCamera").getComponent<engine::Camera>()->enabled());
}

}  // namespace
}  // namespace game
