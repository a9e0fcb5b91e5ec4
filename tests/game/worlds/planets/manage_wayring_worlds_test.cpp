/*
 * Runs one set of gate checks against six worlds, with a table row supplying what differs between
 * them, then adds a scene with a missing button and two round trips from the home world. Most
 * checks load the world's scene, step it frame by frame and read the world's gate state and scene
 * objects together. Loading starts an arrival: the horizon closes and the player is pushed out.
 * Checks that dial or open a gate therefore let that closing run out first. State belongs to the
 * world rather than the scene, so what is set before a load is still there when the start step
 * runs.
 */
#include "game/worlds/planets/manage_wayring_worlds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/render/light.h"
#include "engine/ui/text_label.h"
#include "game/gate/centre_key.h"
#include "game/gate/glyph_entry.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/home/home_gate_row.h"
#include "game/worlds/snow/snow_gate_row.h"
#include "scenes/kit/travel_kit.h"
#include "scenes/scene_catalog.h"
#include "scenes/worlds/gate_worlds.h"

namespace game {
namespace {

using engine::Vec3;

// What differs between the gate worlds other than the home world (the five planets and the snow world),
// and from the home world where the row says so.
struct WorldCase {
  const char* name;
  World world;
  const GateRow* gate;
  // Glyph numbers in dialling order, joined without separators. Forest's 36, 17, 11, 27, 31, 22,
  // 20 become "36171127312220", so the text alone does not show where one glyph ends.
  std::string_view ownAddress;
  float ringStart;      // the ring's angle after the start step
  // The x angle lies one degree from ringStart once the sign is set aside: 94.4 goes with -95.4,
  // and the snow world's -85.6 with -84.6. A change to ringStart has to be carried over here.
  Vec3 firstTurnEuler;  // the ring's world angles after its first turn
  int pushFrames;       // frames an arriving player at the scene's start point is pushed
  Vec3 resetPoint;
  // True where the reset point lies in the arrival zone, so that the push still acts on a player
  // who has just been put there.
  bool resetInsideZone;
  bool logsClosing;
  std::string_view discoveryKey;
  bool swarmHoldsKeys;  // the keys stay shut while the snow mission's swarm is out
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its world's name and not as a dump of the struct's bytes.
void PrintTo(const WorldCase& c, std::ostream* os) {
  *os << c.name;
}

// clang-format off
const WorldCase kWorlds[] = {
    {"Cave", World::Cave, &planetGateRow(World::Cave), "11143522271920", 94.4f, {-95.4f, 140.0f, -90.0f}, 2,
     {-40.51907f, 0.457195f, -12.28662f}, false, false, "planetCave", false},
    {"Desert", World::Desert, &planetGateRow(World::Desert), "1328811362420", 94.4f, {-95.4f, -90.0f, -90.0f}, 2,
     {395.7f, 10.78631f, 564.9f}, false, false, "planetDesert", false},
    {"Forest", World::Forest, &planetGateRow(World::Forest), "36171127312220", 94.4f, {-95.4f, 73.0f, -90.0f}, 2,
     {102.5498f, 26.39642f, 110.3001f}, false, false, "planetForest", false},
    {"Hunt", World::Hunt, &planetGateRow(World::Hunt), "3238115102720", 94.4f, {-95.4f, 187.0f, -90.0f}, 2,
     {3390.87f, 64.30532f, 1341.939f}, false, false, "planetHunt", false},
    {"Lave", World::Lava, &planetGateRow(World::Lava), "385251634920", 94.4f, {-95.4f, 135.8f, -90.0f}, 3,
     {226.39f, 33.13421f, 337.41f}, true, true, "planetLave", false},
    // The snow world's ring turns the other way about other axes; its scene starts the player in the
    // gate's mouth at (180.02, y, 90), 20 frames from the zone's edge at x 181.
    {"Snow", World::Snow, &kSnowWorldGate, "313181781220", -85.6f, {-84.6f, 58.5f, 90.0f}, 20,
     {226.39f, 33.13421f, 337.41f}, false, false, "planetSnow", true},
};
// clang-format on

class GateWorldTest : public testing::TravelFixture, public ::testing::WithParamInterface<WorldCase> {
 protected:
  const WorldCase& row() const { return GetParam(); }
  // Returns a reference to live state, so a check made after more frames sees the new values
  // without fetching it again.
  WorldGateState& s() { return gateState(row().world); }
  void loadWorld() { load(worldInfo(row().world).scene); }
  // Dereferences the component at once, so a scene holding "Wayring" with this component has to be
  // loaded first.
  FirstStyleManager& manager() { return *object("Wayring").getComponent<FirstStyleManager>(); }
  Vec3 playerAt() { return object("RigidBodyFPSController").localPosition(); }
  float blueLight() { return object("BlueLight").getComponent<engine::Light>()->intensity(); }
  // Lets the closing sequence of the arrival run out.
  void afterArrival() { seconds(3.0f); }
};

TEST_P(GateWorldTest, StartStepReadiesTheGateAndMarksTheWorldDiscovered) {
  // Set before the load on purpose: the flag has to survive into the start step for its clearing
  // to be seen.
  s().dial.Touch[12] = true;  // left pressed by an earlier visit
  loadWorld();
  EXPECT_TRUE(s().panels.OptionShow);
  EXPECT_EQ(s().panels.PanelOptionNumber, 1);
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, -2000.0f, 0.0f));
  EXPECT_FLOAT_EQ(s().dial.ro2, row().ringStart);
  EXPECT_TRUE(s().status.ClosingGate());
  EXPECT_EQ(s().world.Invortex, "true");
  EXPECT_FALSE(s().dial.Touch[12]) << "every pressed flag is cleared at the start";
  EXPECT_EQ(s().dial.difficulty, "Easy");
  EXPECT_FLOAT_EQ(object("Vortex0").localPosition().y, -103.51f);
  EXPECT_FLOAT_EQ(blueLight(), 7.0f);
  EXPECT_TRUE(playing("Music1"));
  EXPECT_FLOAT_EQ(object("12").localPosition().z, -0.5071858f);
  // The "Open" twin of a key rests 100 further back than the key itself: -0.5071858 - 100 =
  // -100.5071858.
  EXPECT_FLOAT_EQ(object("12Open").localPosition().z, -100.5071858f);
  EXPECT_EQ(store().getString(row().discoveryKey), "true");
  EXPECT_EQ(store().getString(keys::kPlanetEgypt), "true");
  EXPECT_EQ(store().getString(keys::kPlanetEarth), "false");
  // Label text is read only after a frame has run. Earth is still stored as "false" here, hence
  // the unknown name.
  frames(1);
  EXPECT_EQ(object("EarthText").getComponent<engine::TextLabel>()->text, "Unknow Planet");
  EXPECT_TRUE(ManageWayring::state().dial.TotalAdress.empty()) << "the home world's state is not touched";
}

TEST_P(GateWorldTest, OwnAddressFailsInEveryDifficultyAndHardKnowsTheHomeBase) {
  // The outcome depends only on the arguments, so no scene is loaded. The 7 is the glyph count,
  // which keeps a short address from being the cause of a failure.
  const GateRow& gate = *row().gate;
  for (const char* level : {"Easy", "Medium", "Hard"}) {
    EXPECT_EQ(centreKeyOutcome(level, 7, row().ownAddress, gate), CentreKeyOutcome::Fail) << level;
  }
  EXPECT_EQ(centreKeyOutcome("Hard", 7, "1612225273320", gate), CentreKeyOutcome::Accept);
  // The home world's address, the same glyphs that the trips below dial to get home: 26, 30, 21,
  // 6, 28, 23, 20.
  EXPECT_EQ(centreKeyOutcome("Hard", 7, "2630216282320", gate), CentreKeyOutcome::Accept);
  EXPECT_EQ(centreKeyOutcome("Hard", 7, "1234567891020", gate), CentreKeyOutcome::Fail);
  EXPECT_EQ(centreKeyOutcome("Hard", 7, "1612225273320", kHomeWorldGate), CentreKeyOutcome::Fail)
      << "the home world's Hard list has no home base";
}

TEST_P(GateWorldTest, RingTurnsAboutTheWorldsOwnAngles) {
  loadWorld();
  frames(1);
  ASSERT_TRUE(enterGlyph(s(), 5));
  frames(1);
  const engine::Quat expected = engine::quatFromEuler(row().firstTurnEuler);
  const engine::Quat actual = object("Ring.001").rotation();
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5f);
  EXPECT_EQ(materialOf("Lock_Light.002"), "Materials/Other/Wayring_Lock_L2");
}

TEST_P(GateWorldTest, BurstGrowsInTwelveFramesAndTheOpenHorizonLightIsSeven) {
  loadWorld();
  afterArrival();
  ASSERT_FALSE(s().status.ClosingGate());
  // Growth has to start from zero depth for the count to hold: 12 steps of 0.07 make 0.84.
  object("Vortex0").setLocalScale({1.0f, 1.0f, 0.0f});
  // Puts the gate straight into the open state, so neither dialling nor the opening sequence adds
  // frames to the count.
  s().status.finishOpening();
  int grown = 0;
  // The limit turns a burst that never finishes into a failed count instead of an endless loop.
  while (!s().horizon.vortex && grown < 100) {
    frames(1);
    ++grown;
  }
  EXPECT_EQ(grown, 12);
  EXPECT_NEAR(object("Vortex0").localScale().z, 0.84f, 1e-5f);
  EXPECT_FLOAT_EQ(blueLight(), 7.0f);
  // Held for a second, then shrunk by the same fixed step a frame until it is gone.
  int shrunk = 0;
  // The loop ends when the burst leaves height 0, where it is shown. Frames in which the depth
  // does not fall, as during the hold, are not counted.
  for (int i = 0; i < 200 && object("Vortex0").localPosition().y == 0.0f; ++i) {
    const float before = object("Vortex0").localScale().z;
    frames(1);
    if (object("Vortex0").localScale().z < before) ++shrunk;
  }
  // One more than the growth took: twelve steps of 0.07 bring 0.84 down to about zero, and the
  // thirteenth leaves it at -0.07.
  EXPECT_EQ(shrunk, 13);
  EXPECT_NEAR(object("Vortex0").localScale().z, -0.07f, 1e-4f);
}

TEST_P(GateWorldTest, ArrivalPushOutMovesThePlayerClearAndEnds) {
  loadWorld();
  // Taken before any frame runs, because the first frame already pushes the player.
  const Vec3 start = playerAt();
  const Vec3 step = row().gate->arrival.walkOutStep;
  for (int i = 0; i < row().pushFrames; ++i) {
    frames(1);
    EXPECT_EQ(s().world.Invortex, "true");
  }
  EXPECT_NEAR(playerAt().x, start.x + step.x * static_cast<float>(row().pushFrames), 1e-3f);
  EXPECT_NEAR(playerAt().z, start.z + step.z * static_cast<float>(row().pushFrames), 1e-3f);
  // The flag is still "true" after the last push. It takes one further frame, with the player now
  // outside the zone, to end the arrival.
  frames(1);
  EXPECT_EQ(s().world.Invortex, "false");
  object("RigidBodyFPSController").setLocalPosition(start);  // back into the zone: no second push
  frames(2);
  EXPECT_NEAR(playerAt().x, start.x, 1e-3f);
  EXPECT_NEAR(playerAt().z, start.z, 1e-3f);
}

TEST_P(GateWorldTest, ResetPointAgainstTheArrivalZone) {
  loadWorld();
  manager().ResetPosition();
  EXPECT_EQ(playerAt(), row().resetPoint);
  frames(1);
  // The load left the flag at "true". Outside the zone one frame clears it and the player stays
  // put; inside, the flag holds and the same frame moves him one step.
  EXPECT_EQ(s().world.Invortex == "true", row().resetInsideZone)
      << "only the lava world's reset point is inside its zone";
  const Vec3 step = row().resetInsideZone ? row().gate->arrival.walkOutStep : Vec3(0.0f);
  EXPECT_NEAR(playerAt().x, row().resetPoint.x + step.x, 1e-3f);
  EXPECT_NEAR(playerAt().z, row().resetPoint.z + step.z, 1e-3f);
}

TEST_P(GateWorldTest, OptionsSlideNineteenFramesEachWay) {
  loadWorld();
  frames(1);
  tap("Reglages");
  EXPECT_EQ(object("Options").localPosition(), Vec3(0.0f, 31.0f, 0.0f));
  manager().ChangeOptionPlus1();
  int out = 0;
  while (object("Options").localPosition().x > -1900.0f && out < 100) {
    frames(1);
    ++out;
  }
  EXPECT_EQ(out, 19);
  // Extra frames show that the panel stops at -1900, which is 19 steps of 100, and does not slide
  // on.
  frames(3);
  EXPECT_FLOAT_EQ(object("Options").localPosition().x, -1900.0f);
  manager().ChangeOptionMoins1();
  int back = 0;
  while (object("Options").localPosition().x < 0.0f && back < 100) {
    frames(1);
    ++back;
  }
  EXPECT_EQ(back, 19) << "one step of 100 a frame back to the first page";
}

TEST_P(GateWorldTest, ClosingLogsItsCounterOnlyInTheLavaWorld) {
  loadWorld();
  afterArrival();
  // The arrival's own closing writes these lines, so no dialling is needed. Counter values 0 to 24
  // make at least 25 lines, hence the "more than 24" below.
  const auto counterLines = std::count_if(logLines_.begin(), logLines_.end(),
                                          [](const std::string& l) { return l.starts_with("VortexMat : "); });
  if (row().logsClosing) {
    EXPECT_TRUE(logged("VortexMat : 0"));
    EXPECT_TRUE(logged("VortexMat : 24"));
    EXPECT_GT(counterLines, 24);
  } else {
    EXPECT_EQ(counterLines, 0);
  }
}

TEST_P(GateWorldTest, InterruptedOpeningStartsAgainFromItsFirstStep) {
  loadWorld();
  afterArrival();
  for (int glyph : {26, 30, 21, 6, 28, 23, 20}) {
    ASSERT_TRUE(enterGlyph(s(), glyph));
    frames(1);
  }
  // The ring needs time to reach its lock after the seventh glyph, and the centre key is pressed
  // only once it has. The 400-frame limit makes a ring that never locks fail at the assertion.
  for (int i = 0; i < 400 && !s().status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(s().status.GateEnclenche());
  tap("Center");
  ASSERT_TRUE(s().status.openGate());
  // Long enough for the counter to pass 2, so that its return to 0 after the interruption is a
  // visible change.
  frames(16);
  ASSERT_GT(s().horizon.VortexMat, 2);
  tap("Center");  // closes the opening gate
  EXPECT_TRUE(s().status.ClosingGate());
  EXPECT_FALSE(s().status.openGate());
  EXPECT_EQ(s().horizon.VortexMat, 0) << "one counter for the three sequences";
  seconds(3.0f);
  ASSERT_FALSE(s().status.ClosingGate());
  EXPECT_EQ(materialOf("Cylinder"), "Materials/Other/Water4Advanced");
  for (int glyph : {26, 30, 21, 6, 28, 23, 20}) {
    ASSERT_TRUE(enterGlyph(s(), glyph));
    frames(1);
  }
  for (int i = 0; i < 400 && !s().status.GateEnclenche(); ++i) frames(1);
  tap("Center");
  ASSERT_TRUE(s().status.openGate());
  // One short frame may or may not complete a step, so the first two pictures are both accepted. A
  // counter carried over from the interrupted opening would be above 2 and fail.
  frames(1, 1.0f / 64.0f);
  EXPECT_LE(s().horizon.VortexMat, 1);
  EXPECT_TRUE(materialOf("Cylinder") == "Materials/Opening/Opening000" ||
              materialOf("Cylinder") == "Materials/Opening/Opening001");
}

TEST_P(GateWorldTest, SwarmPhaseHoldsTheKeysOnlyWhereTheRowSaysSo) {
  loadWorld();
  afterArrival();
  // Sets the story step directly, without playing the mission. The same value is used in every
  // world, so the worlds without a swarm show that they ignore it.
  s().story.story2Step = 2;
  tap("12");
  EXPECT_EQ(s().dial.AdressCount, row().swarmHoldsKeys ? 0 : 1);
  // Where the key did answer, this press also clears the one glyph entered. Both kinds of world
  // thus reach the last part with an empty address, which then reads "12" and not "1212".
  tap("Center");
  EXPECT_EQ(s().dial.AdressCount, 0) << "the centre key still answers, and fails short of seven glyphs";
  EXPECT_TRUE(playing("KelpadFail"));
  s().story.story2Step = 3;  // the swarm is gone: the keys answer again
  tap("12");
  EXPECT_EQ(s().dial.AdressCount, 1);
  EXPECT_EQ(s().dial.TotalAdress, "12");
}

// The lambda ends each test's name with its world, such as "Cave". GoogleTest requires these names
// to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Worlds, GateWorldTest, ::testing::ValuesIn(kWorlds),
                         [](const auto& row) { return std::string(row.param.name); });

class GateWorldScenarioTest : public testing::TravelFixture {};

// A world whose scene lacks "Quit2": the start step stops there with one line, and the gate keeps running.
TEST_F(GateWorldScenarioTest, MissingButtonStopsTheStartStepWithOneLine) {
  // Registered under its own scene name, but built as the forest world, so the forest's gate state
  // is the one to look at.
  engine_.scenes().add("ForestWithoutQuit2", [](engine::Scene& scene) {
    ::scenes::buildForestWorld(scene);
    // Deactivating the button is enough for the start step to count it as missing; the object
    // itself is not removed.
    scene.findAny("Quit2")->setActive(false);
  });
  load("ForestWithoutQuit2");
  frames(8);
  WorldGateState& s = gateState(World::Forest);
  // A complete start step leaves this flag set right after loading, so finding it clear shows that
  // the step stopped earlier.
  EXPECT_FALSE(s.status.ClosingGate()) << "nothing after the missing button ran";
  EXPECT_TRUE(s.panels.ImageOrus) << "the buttons before it are bound";
  const auto lines = std::count_if(logLines_.begin(), logLines_.end(),
                                   [](const std::string& l) { return l.find("Quit2") != std::string::npos; });
  // Exactly one line after eight frames also shows that the message is not repeated frame after
  // frame.
  EXPECT_EQ(lines, 1);
}

struct TripCase {
  const char* name;
  World world;
  // Joined together, these glyphs give the ownAddress of the same world in the table above.
  std::initializer_list<int> address;
};
void PrintTo(const TripCase& c, std::ostream* os) {
  *os << c.name;
}
const TripCase kTrips[] = {{"Forest", World::Forest, {36, 17, 11, 27, 31, 22, 20}},
                           {"Snow", World::Snow, {31, 3, 18, 17, 8, 12, 20}}};

class GateWorldTripTest : public testing::TravelFixture, public ::testing::WithParamInterface<TripCase> {};

// Fresh store: dial the world from home, walk through, dial home from there, walk back, relaunch.
TEST_P(GateWorldTripTest, HomeToTheWorldAndBackByDialingBothGates) {
  const WorldInfo& there = worldInfo(GetParam().world);
  // With nothing stored yet, the start-up scene leads to the home world. The same load at the end
  // of the test leads elsewhere, because a planet code has been stored by then.
  engine_.loadScene(kFirstScene);
  ASSERT_EQ(scene().name(), scenes::kHomeWorld);
  frames(1);
  closeTutorial();
  dial(GetParam().address);
  for (int i = 0; i < 600 && !gate().status.GateEnclenche(); ++i) frames(1);
  tap("Center");
  for (int i = 0; i < 600 && !gate().status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(gate().status.GateOpen());
  walkIn();
  // Waits for the length of the travel video and one second more, so that the next scene is in
  // place before its name is checked.
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  ASSERT_EQ(scene().name(), there.scene);

  // From here on the checks follow the destination's own state; gate() served the home world's
  // side of the trip.
  WorldGateState& world = gateState(GetParam().world);
  EXPECT_TRUE(world.status.ClosingGate()) << "the horizon closes behind the arriving player";
  seconds(3.0f);
  dial({26, 30, 21, 6, 28, 23, 20});
  EXPECT_EQ(world.dial.TotalAdress, "2630216282320");
  for (int i = 0; i < 600 && !world.status.GateEnclenche(); ++i) frames(1);
  ASSERT_TRUE(world.status.GateEnclenche());
  tap("Center");
  for (int i = 0; i < 600 && !world.status.GateOpen(); ++i) frames(1);
  ASSERT_TRUE(world.status.GateOpen());
  walkIn();
  // Confirms that the horizon took the player before the long wait, so a missed entry fails here
  // and not at the scene name.
  ASSERT_TRUE(world.world.esplay);
  seconds(static_cast<float>(trigger().lenghtvideo) + 1.0f);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  // The world's trigger stored its code on arrival; the home world's trigger stores none.
  EXPECT_EQ(store().getString(keys::kLastPlanet), there.code);

  engine_.loadScene(kFirstScene);  // the next launch's start-up router
  frames(1);
  EXPECT_EQ(scene().name(), there.scene);
}

INSTANTIATE_TEST_SUITE_P(Trips, GateWorldTripTest, ::testing::ValuesIn(kTrips),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
