/*
 * Drives the home world's ship mission frame by frame on a headless engine and checks ship height,
 * soldier waves, gate, dialogue flags and panels at their expected times. The mission is one
 * chain: the ship descends, three waves arrive beside it, a fourth comes through the gate, and the
 * ship climbs away once that wave is over and dead. Tests either play this chain from
 * StartScenario1 or write the shared wave, story and gate states directly to enter it late. Time
 * passes only through frames of 1/64 s, so delays are checked to within a frame or two.
 */
#include "game/worlds/home/story1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/ui/text_label.h"
#include "game/core/scene_contract.h"
#include "game/story/story_soldier.h"
#include "game/worlds/home/home_gate_row.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The two ends of the ship's travel, 1000 units apart: the climb is capped at kParked and the
// descent stops at kLanded.
constexpr float kParked = 1265.1f;
constexpr float kLanded = 265.1f;
// A corner of the desert no soldier's sight reaches, so the waves hold their posts.
constexpr engine::Vec3 kOutOfSight{-150.0f, -0.69f, -150.0f};

// Each test starts one frame into a fresh home world with the player far away. land() reaches the
// first waves by play, while lastWave() writes the state that three finished waves would leave.
class Story1Test : public testing::HomeWorldFixture {
 protected:
  void SetUp() override {
    loadHome();
    frames(1);
    object("RigidBodyFPSController").setPosition(kOutOfSight);
  }
  Story1& mission() { return *object("Story1").getComponent<Story1>(); }
  WaveMissionState& m() { return waveMission(); }
  engine::SceneObject& ship() { return object("Pyrmoth"); }
  float height() { return ship().localPosition().y; }
  // Keeps x and z at the values the band test expects afterwards, so a sideways move by the
  // mission would show.
  void setHeight(float y) { ship().setLocalPosition({177.1748f, y, 429.8812f}); }
  bool playing(const std::string& sound) {
    return object(sound).getComponent<engine::SoundSource>()->isPlaying();
  }
  std::string label() { return object("WaveNumberText").getComponent<engine::TextLabel>()->text; }
  float wavePanelX() { return object("WaveButton").localPosition().x; }
  std::vector<StorySoldier*> soldiers() { return scene().findComponents<StorySoldier>(); }
  // Checks before each frame, so a condition that already holds costs no time. The limit is in
  // game time: 20 seconds is at most 1280 frames.
  bool until(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 64.0f) && !done(); ++i) frames(1);
    return done();
  }
  // Hands a bullet-tagged contact straight to each soldier's handler, so no shot has to be aimed
  // or flown, and repeats it until that soldier is dead, whatever number of hits that takes.
  void killAll() {
    engine::SceneObject& round = scene().createObject("Round");
    round.setTag(std::string(tags::kBullet));
    engine::Collision contact;
    contact.collider = engine::Handle<engine::Collider>(&round.addComponent<engine::SphereCollider>(0.03f));
    for (StorySoldier* s : soldiers()) {
      while (!s->isDead) s->onContactEnter(contact);
    }
  }
  // From kParked the descent takes roughly 174 fast, 95 slow and 339 crawling frames, about 9.5
  // seconds, so the limit leaves ample room.
  void land() {
    mission().StartScenario1();
    ASSERT_TRUE(until([&] { return !gate().story.PyrmothDescend; }, 20.0f));
  }
  // The ship on the ground and the fourth wave coming out of the gate, with no pause of the waves
  // pending.
  void lastWave() {
    // Nine soldiers already counted stand for three waves of three, and EndManageGate spares the
    // wave its wait for the gate. Four frames cover the three soldiers, who come one a frame, and
    // the setting of Endwave.
    ship().setLocalScale(engine::Vec3(0.2f));
    setHeight(kLanded);
    gate().story.Story1Step = 1;
    m().KorvashWave = 4;
    m().KorvashNumber = 9;
    m().EndManageGate = true;
    m().KorvashAppear = true;
    frames(4);
  }
};

// The steps are 5, 1 and 0.1 a frame, changing at heights 400 and 300. Going down from 402, the
// fast step gives 397 and the slow one then gives 396. Going up from 299.95, the crawl gives
// 300.05 and the slow step 301.05. The last step is clamped: 1262.6 + 5 would pass kParked.
TEST_F(Story1Test, TheShipMovesByItsBandsEveryFrameDownAndUp) {
  struct Row {
    const char* label;
    bool descending;
    float from;
    float to;
  };
  // Each band reads the height the one before it left: a crossing takes both moves in one frame.
  const Row rows[] = {
      {"down, fast", true, kParked, 1260.1f},        {"down, fast into slow", true, 402.0f, 396.0f},
      {"down, slow", true, 350.0f, 349.0f},          {"down, slow into the crawl", true, 300.0f, 298.9f},
      {"down, crawl", true, 280.0f, 279.9f},         {"down, landing", true, 265.15f, kLanded},
      {"up, crawl", false, kLanded, 265.2f},         {"up, crawl into slow", false, 299.95f, 301.05f},
      {"up, slow into fast", false, 399.5f, 405.5f}, {"up, parked", false, 1262.6f, kParked},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // Reloads the world for every row, so no wave flag or story step carries over from the row
    // before.
    SetUp();
    gate().story.PyrmothDescend = row.descending;
    // A climb needs the fourth wave to be over; no soldier exists here, so the field already
    // counts as empty.
    if (!row.descending) {
      m().KorvashWave = 4;
      m().Endwave = true;
    }
    setHeight(row.from);
    frames(1);
    EXPECT_NEAR(height(), row.to, 1e-3f);
    EXPECT_FLOAT_EQ(ship().localPosition().x, 177.1748f);
    EXPECT_FLOAT_EQ(ship().localPosition().z, 429.8812f);
    if (row.descending) {
      EXPECT_EQ(gate().story.Story1Step, 1);
    }
  }
  // The fast climb gives the keys back every frame; the slow bands leave the step alone.
  SetUp();
  m().KorvashWave = 4;
  m().Endwave = true;
  // Starts from 2, a value the fast band must overwrite, so both the untouched step at 350 and the
  // cleared one at 500 are visible.
  gate().story.Story1Step = 2;
  setHeight(350.0f);
  frames(1);
  EXPECT_EQ(gate().story.Story1Step, 2);
  EXPECT_TRUE(playing("ShipLanding"));
  setHeight(500.0f);
  frames(1);
  EXPECT_EQ(gate().story.Story1Step, 0);
}

TEST_F(Story1Test, ALoadHidesTheParkedShipAndSetsTheMissionAfreshButTheSharedSight) {
  EXPECT_EQ(ship().localScale(), engine::Vec3(0.0f));
  EXPECT_FLOAT_EQ(height(), kParked);
  EXPECT_FLOAT_EQ(wavePanelX(), -1752.7f);
  // Dirties the state with values a reset would not produce; of these, the sight range alone must
  // survive the reload.
  m().KorvashWave = 3;
  m().KorvashTotal = 2;
  m().GateStep1 = true;
  m().GlobalSightRange = 12.0f;
  gate().story.Story1Step = 2;
  loadHome();
  EXPECT_EQ(m().KorvashWave, 0);
  EXPECT_EQ(m().KorvashTotal, 0);
  EXPECT_FALSE(m().GateStep1);
  EXPECT_EQ(gate().story.Story1Step, 0);
  EXPECT_FLOAT_EQ(m().GlobalSightRange, 12.0f);
}

TEST_F(Story1Test, ThreeSoldiersAWaveAtTheirTimesAndTheGateRequestedUnannounced) {
  mission().StartScenario1();
  frames(1);
  EXPECT_EQ(label(), "WaveNumber : 0 / 4  KorvashNumber : 0");
  EXPECT_FLOAT_EQ(wavePanelX(), -752.7f);
  EXPECT_EQ(ship().localScale(), engine::Vec3(0.2f));
  mission().StartScenario1();  // a second start before the landing keeps one descent
  ASSERT_TRUE(until([&] { return !gate().story.PyrmothDescend; }, 20.0f));
  const double landed = engine_.time().time;
  EXPECT_TRUE(playing("ring_transporter")) << "the first wave is announced at the landing";

  struct Seen {
    double announced = -1.0;
    double arrived = -1.0;
    double lastSpawned = -1.0;
  };
  // Indexed by wave number, with slot 0 for the time before the first wave. A time left at -1
  // means the event was not seen.
  std::array<Seen, 5> waves{};
  // The first announcement is already sounding at the landing, so starting from true records later
  // ones only.
  bool transporter = true;
  // The gate wave is due about 10 + 3 * 30 = 100 seconds after the landing; 110 leaves slack
  // without letting a stalled mission run on.
  while (engine_.time().time < landed + 110.0 && !m().ManageGate) {
    const int before = m().KorvashNumber;
    frames(1);
    const double now = engine_.time().time;
    const bool on = playing("ring_transporter");
    // The sound precedes its wave by ten seconds, while KorvashWave still holds the previous
    // number, hence the + 1.
    if (on && !transporter) waves[static_cast<std::size_t>(m().KorvashWave + 1)].announced = now;
    transporter = on;
    Seen& wave = waves[static_cast<std::size_t>(m().KorvashWave)];
    if (wave.arrived < 0.0) wave.arrived = now;
    // Overwritten at each new soldier, so it ends up holding the time of the wave's third.
    if (m().KorvashNumber != before) wave.lastSpawned = now;
    if (m().KorvashNumber == 3 && before == 2) {
      frames(1);  // the soldiers count themselves alive at their start steps
      EXPECT_EQ(label(), "WaveNumber : 1 / 4  KorvashNumber : 3");
      m().KorvashAppear = true;  // a flag left set spawns no fourth
    }
  }
  ASSERT_TRUE(m().ManageGate);
  EXPECT_EQ(m().KorvashWave, 4);
  EXPECT_EQ(m().KorvashNumber, 9);
  EXPECT_EQ(soldiers().size(), 9u);
  constexpr double kTick = 1.0 / 64.0;
  EXPECT_NEAR(waves[1].arrived - landed, 10.0, 2 * kTick);
  // The pause ends after the frame steps; the soldiers come one a frame from the next.
  EXPECT_NEAR(waves[1].lastSpawned - waves[1].arrived, 3 * kTick, kTick / 2);
  for (int w : {2, 3}) {
    SCOPED_TRACE(w);
    EXPECT_NEAR(waves[w].announced - waves[w - 1].lastSpawned, 20.0, 2 * kTick);
    EXPECT_NEAR(waves[w].arrived - waves[w - 1].lastSpawned, 30.0, 2 * kTick);
  }
  EXPECT_LT(waves[4].announced, 0.0) << "the gate wave is not announced";
  EXPECT_NEAR(waves[4].arrived - waves[3].lastSpawned, 30.0, 2 * kTick);
}

// Starts where the third pause ends, with the gate requested, instead of playing some 100 seconds
// of waves. From the opening, soldiers come at 15 seconds and the gate shuts at 20.
TEST_F(Story1Test, TheFourthWaveComesThroughAGateOpenedAtOnceAndClosedTwentySecondsLater) {
  gate().story.Story1Step = 1;
  m().KorvashWave = 4;
  m().KorvashNumber = 9;
  m().KorvashAppear = true;  // as the pause before the wave leaves it
  m().ManageGate = true;
  logLines_.clear();
  frames(1);
  EXPECT_TRUE(m().GateStep1);
  EXPECT_TRUE(playing("LockChevron"));
  EXPECT_FLOAT_EQ(gate().dial.ro, 360.0f);
  EXPECT_FLOAT_EQ(object("LightCenterKelpad").getComponent<engine::Light>()->range(), 1.0f);
  for (const char* lamp : {"Lock_Light.002", "Lock_Light.008", "Lock_Light.005", "Lock_Light.009"}) {
    EXPECT_EQ(materialOf(lamp), "Materials/Other/Wayring_Lock_L2") << lamp;
  }
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Je suis la"), logLines_.end());
  EXPECT_EQ(m().KorvashNumber, 9) << "the wave waits for the gate";

  seconds(3.0f);
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), "Je suis lav2"), logLines_.end());
  EXPECT_TRUE(playing("OpenGate"));
  EXPECT_FALSE(gate().status.GateOpen());
  seconds(0.52f);
  EXPECT_TRUE(gate().status.GateOpen()) << "open at once";
  EXPECT_FALSE(gate().status.openGate()) << "no opening sequence";
  EXPECT_TRUE(gate().status.GateEnclenche());
  EXPECT_EQ(gate().dial.AdressCount, 7);
  const double opened = engine_.time().time;

  ASSERT_TRUE(until([&] { return m().Endwave; }, 16.0f));
  // The first soldier comes after fifteen seconds and the third two frames later, which is when
  // the wave ends.
  EXPECT_NEAR(engine_.time().time - opened, 15.0 + 2.0 / 64.0, 2.0 / 64.0);
  EXPECT_EQ(m().KorvashNumber, 12);
  EXPECT_FALSE(m().KorvashAppear);
  const engine::Vec3 gateSpawn = object("KorvashGateSpawnPoint").position();
  // The nine earlier soldiers exist only as a count, so this list holds just the gate wave's
  // three.
  for (StorySoldier* s : soldiers()) {
    EXPECT_LT(glm::distance(s->object().position(), gateSpawn), 1.0f) << "at the gate";
    // A result of 0 from rfind with start 0 means the name begins with this prefix.
    EXPECT_EQ(s->KorvashNewObjectif->name().rfind("DevantPorte", 0), 0u);
  }
  EXPECT_EQ(soldiers().at(1)->KorvashNewObjectif->name(), "DevantPorte111");
  EXPECT_EQ(soldiers().at(1)->KorvashViewObjectif->name(), "DevantPorte81");

  ASSERT_TRUE(until([&] { return !gate().status.GateOpen(); }, 6.0f));
  EXPECT_NEAR(engine_.time().time - opened, 20.0, 2.0 / 64.0);
  EXPECT_TRUE(gate().status.ClosingGate());
  EXPECT_EQ(gate().dial.AdressCount, 0);
  EXPECT_FALSE(m().ManageGate);
  frames(1);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L_Red");
  seconds(4.1f);
  EXPECT_FALSE(gate().status.ClosingGate());
  EXPECT_FALSE(m().GateStep1);
  EXPECT_FALSE(gate().status.ResetKelpad()) << "the manager has carried the reset out";
}

TEST_F(Story1Test, TheHandOverLetsTheSoldiersWalkAndTheEmptyFieldSendsTheShipAway) {
  lastWave();
  ASSERT_TRUE(m().Endwave);
  ASSERT_EQ(m().KorvashTotal, 3);
  // Checks on both sides of the fifteen-second mark: at 14.9 seconds the step must still be 1, at
  // 15.1 it must be 2.
  seconds(14.9f);
  EXPECT_EQ(gate().story.Story1Step, 1);
  seconds(0.2f);
  EXPECT_EQ(gate().story.Story1Step, 2) << "fifteen seconds after the last soldier";
  EXPECT_TRUE(gate().story.DialogueInProgress[6]);
  EXPECT_FLOAT_EQ(object("VerticalIconExclamationMark3D").localPosition().x, -0.48f);
  frames(1);
  for (StorySoldier* s : soldiers()) EXPECT_FALSE(s->IsHold);

  killAll();
  // The mission learns of the empty field on its next frame, so the climb cannot show before one
  // has run.
  frames(1);
  EXPECT_GT(height(), kLanded) << "the ship climbs once the last is dead";
  ASSERT_TRUE(until([&] { return height() > 400.0f; }, 20.0f));
  frames(1);
  EXPECT_EQ(gate().story.Story1Step, 0);
  ASSERT_TRUE(until([&] { return height() >= kParked; }, 10.0f));
  EXPECT_TRUE(m().ShowFelicitation);
  EXPECT_FLOAT_EQ(wavePanelX(), -1752.7f);
  EXPECT_EQ(object("ObjectifText").getComponent<engine::TextLabel>()->text,
            "Talk to Mirek to complete the mission");
  EXPECT_EQ(object("ObjectifTitle").getComponent<engine::TextLabel>()->text, "Objectif");
  auto* banner = object("Style 2").getComponent<engine::Animator>();
  EXPECT_TRUE(banner->getBool("Afficher"));
  seconds(2.1f);
  EXPECT_FALSE(banner->getBool("Afficher"));
  seconds(5.0f);
  EXPECT_FALSE(banner->getBool("Afficher")) << "the banner shows once while the ship stays parked";
  EXPECT_FLOAT_EQ(height(), kParked);
}

TEST_F(Story1Test, AFastEndLeavesTheKeysFreeAndStillMakesTheSixthDialoguePending) {
  lastWave();
  killAll();
  // The whole climb takes about 620 frames, just under ten seconds, so it finishes before the
  // fifteen-second hand-over; the limit stays below fifteen to prove that order.
  ASSERT_TRUE(until([&] { return height() >= kParked; }, 14.0f)) << "the climb ends before the hand-over";
  EXPECT_EQ(gate().story.Story1Step, 0);
  EXPECT_FALSE(gate().story.DialogueInProgress[6]);
  seconds(15.0f);
  EXPECT_TRUE(gate().story.DialogueInProgress[6]);
  EXPECT_FLOAT_EQ(object("VerticalIconExclamationMark3D").localPosition().x, -0.48f);
  EXPECT_EQ(gate().story.Story1Step, 0) << "no soldier is left to walk the legs";
  // SetUp left the player in the far corner, out of reach of the keys, so he must return before
  // dialling.
  object("RigidBodyFPSController").setPosition(kHomeWorldStart);  // back at the console
  frames(1);
  closeTutorial();
  dial({3});
  EXPECT_EQ(gate().dial.AdressCount, 1) << "the player can dial again";
}

// An empty field alone does not launch the ship: Endwave is still unset after wave one. The
// soldiers arrive ten seconds after the landing, within the limit of twelve.
TEST_F(Story1Test, KillingTheFirstWavesNeverEndsTheMission) {
  land();
  ASSERT_TRUE(until([&] { return m().KorvashTotal == 3; }, 12.0f));
  killAll();
  seconds(3.0f);
  EXPECT_FLOAT_EQ(height(), kLanded);
  EXPECT_EQ(gate().story.Story1Step, 1);
}

}  // namespace
}  // namespace game
