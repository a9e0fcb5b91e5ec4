/*
 * Follows a trip from the moment the player enters the horizon until the next scene is loaded.
 * Most tests load a world, write the address into its gate state, open the horizon and then walk
 * the player in; the opening comes first because the horizon's collider follows the gate. The
 * crossing picks the destination, starts the video and asks for a reset of the dial, and the trip
 * ends by time or by skip presses. The last tests build a small "Probe" scene to watch the home
 * triggers without the home world's manager.
 */
#include "game/travel/travel_trigger.h"

#include <gtest/gtest.h>

#include "engine/audio/sound_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/shared/scene_helpers.h"
#include "game/travel/travel_fixture.h"
#include "game/worlds/home/manage_wayring.h"

namespace game {
namespace {

using testing::TravelFixture;

class TravelTriggerTest : public TravelFixture {
 protected:
  // What a world's gate manager puts into its state, for the worlds whose manager comes later.
  WorldGateState& bindPlanetGate(World world) {
    WorldGateState& g = gateState(world);
    // The objects are looked up by name in the current scene, so this must be called after the
    // load.
    g.world.Player = scene().find("RigidBodyFPSController");
    g.world.BruitTraversee = componentNamed<engine::SoundSource>(scene(), "BruitTraversee");
    g.horizon.VortexLoop = componentNamed<engine::SoundSource>(scene(), "VortexLoop");
    return g;
  }
  // Loads the home world afresh, so the caller needs no scene of its own. The address is written
  // before the walk because the trigger reads it on entry.
  void crossHome(std::string_view address) {
    loadHome();
    frames(1);
    gate().dial.TotalAdress = std::string(address);
    openHorizon(gate());
    walkIn();
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(gate().world.esplay);
  }
};

struct ArrivalRow {
  World world;
  std::string_view code;
};

TEST_F(TravelTriggerTest, EachWorldStoresItsCodeAndInvortexAtStartAndTheHomeWorldNone) {
  const ArrivalRow rows[] = {{World::Forest, "2"},   {World::Lava, "3"},     {World::Snow, "4"},
                             {World::Cave, "5"},     {World::Desert, "6"},   {World::Hunt, "7"},
                             {World::HomeBase, "8"}, {World::HomeWorld, "5"}};
  for (const ArrivalRow& row : rows) {
    // Both keys are seeded before each load to show who writes them. The home world must leave "5"
    // and "False" as they are. The cave's code equals the seed, so there the change of Invortex to
    // "true" shows that the start ran.
    store().setString(keys::kLastPlanet, "5");
    store().setString(keys::kInvortex, "False");
    load(worldInfo(row.world).scene);
    EXPECT_EQ(store().getString(keys::kLastPlanet), row.code) << worldInfo(row.world).scene;
    EXPECT_EQ(store().getString(keys::kInvortex), row.world == World::HomeWorld ? "False" : "true");
    EXPECT_FALSE(trigger().gate().world.esplay);
    EXPECT_GT(trigger().lenghtvideo, 0.0) << "a clip sits on the player";
    EXPECT_FALSE(video().isPlaying()) << "and waits for the crossing";
  }
}

TEST_F(TravelTriggerTest, HomeWorldCrossingPlaysHoldsLogsAndAsksForAReset) {
  store().setString(keys::kInvortex, "False");
  loadHome();
  frames(1);
  const engine::Vec3 ui = object("UI").localPosition();
  object("Music3").getComponent<engine::SoundSource>()->play();
  crossHome("36171127312220");
  EXPECT_TRUE(video().isPlaying());
  // A Vec3 made from one number has it on all three axes, so the UI moves by -2000 on x, y and z.
  EXPECT_EQ(object("UI").localPosition(), ui + engine::Vec3(-2000.0f));
  EXPECT_TRUE(playing("BruitTraversee"));
  EXPECT_FALSE(playing("VortexLoop"));
  EXPECT_FALSE(playing("Music3"));
  // The log keeps the address as it was at the crossing, while the dial itself is already empty
  // when checked below.
  EXPECT_TRUE(logged("TotalAdress : 36171127312220"));
  EXPECT_TRUE(logged("NewWorldName : Scene_01"));
  EXPECT_EQ(gate().dial.AdressCount, 0) << "the manager cleared the dial";
  EXPECT_EQ(gate().dial.TotalAdress, "");
  EXPECT_EQ(trigger().NewWorldName, scenes::kForest);

  const engine::Vec3 held = object("RigidBodyFPSController").localPosition();
  // Pushes the player 5 units aside during the trip; one frame later he must be back exactly where
  // he was held.
  object("RigidBodyFPSController").setPosition(held + engine::Vec3(5.0f, 0.0f, 0.0f));
  frames(1);
  EXPECT_EQ(object("RigidBodyFPSController").localPosition(), held);
}

TEST_F(TravelTriggerTest, TripEndsOnTheFrameTheClipLengthPlusOneSecondIsReached) {
  crossHome("385251634920");
  const double length = trigger().lenghtvideo;
  // Each frame adds 1/64 s; the frames since the crossing already counted.
  const int framesLeft = static_cast<int>((length + 1.0 - trigger().timer) * 64.0) - 1;
  // With a 5 s clip and a timer at 2/64 s, 382 frames are missing to 6 s. 381 are run here, which
  // must not end the trip, and the single frame below must.
  frames(framesLeft);
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  // This key is written when the trip ends, not at the crossing.
  EXPECT_NE(store().getString(keys::kFromSkarvel), "False");
  frames(1);
  EXPECT_EQ(scene().name(), scenes::kLava);
  EXPECT_EQ(store().getString(keys::kFromSkarvel), "False");
  // The home world's state outlives its scene, so the trip mark must be cleared or the next visit
  // would find it set.
  EXPECT_FALSE(gate().world.esplay);
}

TEST_F(TravelTriggerTest, SecondSkipPressEndsTheTripAndPressesBeforeItDoNotCount) {
  loadHome();
  frames(1);
  // Hidden until a trip starts: no finger reaches it, and its handler counts nothing.
  click("PanelButton");
  click("PanelButton");
  EXPECT_EQ(trigger().skipvideo, 0);
  gate().dial.TotalAdress = "313181781220";
  openHorizon(gate());
  walkIn();
  // Had the two early clicks counted, this first press would already have ended the trip.
  tap("PanelButton");
  EXPECT_EQ(scene().name(), scenes::kHomeWorld);
  EXPECT_TRUE(gate().world.esplay);
  tap("PanelButton");
  EXPECT_EQ(scene().name(), scenes::kSnow);
}

TEST_F(TravelTriggerTest, ClosedGateOrAnotherTagNeitherTravelsNorChangesState) {
  loadHome();
  frames(1);
  gate().world.Invortex = "true";  // keeps the horizon's collider on while the gate is shut
  walkIn();
  EXPECT_FALSE(gate().world.esplay);
  // The crate has a solid collider and a body like a traveller, but is never given the "Player"
  // tag.
  engine::SceneObject& crate = scene().createObject("Crate");
  crate.addComponent<engine::BoxCollider>(engine::Vec3(0.5f)).setTrigger(false);
  crate.addComponent<engine::Rigidbody>();
  // Takes the player far from the horizon before the gate opens, so that the crate alone can touch
  // it.
  object("RigidBodyFPSController").setPosition({0.0f, -100.0f, 0.0f});
  frames(1);
  gate().status.finishOpening();
  gate().dial.TotalAdress = "313181781220";
  crate.setPosition(object("Cylinder").position());
  frames(2);
  EXPECT_FALSE(gate().world.esplay);
  // A crossing would have led to a reset of the dial, so the untouched address shows that none
  // began.
  EXPECT_EQ(gate().dial.TotalAdress, "313181781220");
  EXPECT_FALSE(video().isPlaying());
}

TEST_F(TravelTriggerTest, RandomTripFromAPlanetWorldStoresTheHomeWorldCodeOnlyWhenItLandsThere) {
  load(scenes::kForest);
  seconds(0.5f);  // the arrival's push clear of the gate is over
  // The last check of this test rests on this: a mark already "true" here would say nothing about
  // the crossing.
  ASSERT_NE(gateState(World::Forest).world.Invortex, "true");
  WorldGateState& forest = bindPlanetGate(World::Forest);
  forest.dial.TotalAdress = "1612225273320";  // the home base, still unknown
  forest.discovery.planetEarth = "false";
  openHorizon(forest);
  walkIn();
  ASSERT_TRUE(forest.world.esplay);
  // The trip asks for a reset; the forest's own gate manager may already have carried it out.
  EXPECT_TRUE(forest.status.ResetKelpad() || forest.dial.TotalAdress.empty());
  const std::string drawn = trigger().NewWorldName;
  // The destination is random, so the test asks whether it is in the trigger's list instead of
  // naming one scene.
  const auto& list = trigger().row().randomList;
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](World w) { return worldInfo(w).scene == drawn; }))
      << drawn;
  // "2" is the forest's own code, stored when that world started. It stays unless the home world
  // was drawn, which stores "0".
  EXPECT_EQ(store().getString(keys::kLastPlanet), drawn == scenes::kHomeWorld ? "0" : "2");
  EXPECT_NE(forest.world.Invortex, "true") << "only the home world marks the crossing";
}

TEST_F(TravelTriggerTest, HomeBaseWaitsForTheOpenIrisAndTheCaveAndHomeBaseLog) {
  struct Row {
    World world;
    std::string_view iris;
    bool travels;
    bool logs;
  };
  const Row rows[] = {{World::HomeBase, "Close", false, true},
                      {World::HomeBase, "Open", true, true},
                      {World::Cave, "", true, true},
                      {World::Desert, "", true, false}};
  for (const Row& row : rows) {
    // Gate states and log lines outlast a scene load. Without clearing both, a trip or a "coucou"
    // from one row would pass for the next row's result.
    resetGateStates();
    logLines_.clear();
    load(worldInfo(row.world).scene);
    WorldGateState& g = bindPlanetGate(row.world);
    // Set after the load, so that nothing done at the scene's start can replace the row's value.
    irisState().IrisStatus = std::string(row.iris);
    g.dial.TotalAdress = "36171127312220";
    openHorizon(g);
    walkIn();
    EXPECT_EQ(g.world.esplay, row.travels) << worldInfo(row.world).scene << " " << row.iris;
    EXPECT_EQ(logged("coucou"), row.logs);
    // The first line is logged even when the iris holds the player back, the second only when he
    // travels. The closed home base therefore gives "coucou" alone, and the desert neither.
    EXPECT_EQ(logged("coucou2"), row.logs && row.travels);
  }
}

TEST_F(TravelTriggerTest, HomeTriggerCreationTreatsAReturnFromSpaceAsAnArrival) {
  for (std::string_view code : {"1", "0", "Space"}) {
    // The state is shared between rounds: the "true" left by code "1" would otherwise still be
    // there for "0".
    ManageWayring::state() = WorldGateState{};
    store().setString(keys::kLastPlanet, code);
    engine_.scenes().add("Probe",
                         [](engine::Scene& s) { s.createObject("Horizon").addComponent<TriggerEgypte>(); });
    engine_.loadScene("Probe");
    // Only "1" counts as a return from space; "0" and "Space" leave the mark empty.
    EXPECT_EQ(gate().world.Invortex, code == "1" ? "true" : "") << code;
    EXPECT_EQ(object("Horizon").getComponent<TriggerEgypte>()->LastPlanet, code);
  }
}

TEST_F(TravelTriggerTest, HomeTriggerMarksTheCrossingInTheClassWideInvortex) {
  // Without the home world's manager, which clears the mark again outside its arrival corner.
  engine_.scenes().add("Probe", [](engine::Scene& s) {
    s.createObject("Horizon").addComponent<engine::BoxCollider>(engine::Vec3(2.0f)).setTrigger(true);
    s.findAny("Horizon")->addComponent<TriggerEgypte>();
    auto& player = s.createObject("RigidBodyFPSController");
    player.setTag("Player");
    // Starts 50 units above the trigger box, so that the entry happens after the gate has been
    // opened below.
    player.setLocalPosition({0.0f, 50.0f, 0.0f});
    player.addComponent<engine::CapsuleCollider>(0.4f, 1.6f);
    player.addComponent<engine::Rigidbody>();
  });
  engine_.loadScene("Probe");
  gate().status.finishOpening();
  // Set to "false" first, so that the "true" expected below can come from the crossing alone.
  gate().world.Invortex = "false";
  object("RigidBodyFPSController").setPosition({0.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_TRUE(gate().world.esplay);
  EXPECT_EQ(gate().world.Invortex, "true");
  // With no manager in this scene nobody carries out the reset, so the request is still standing.
  EXPECT_TRUE(gate().status.ResetKelpad());
}

TEST_F(TravelTriggerTest, LeftoverHomeTriggerOnlyLogs) {
  engine_.scenes().add("Probe", [](engine::Scene& s) {
    s.createObject("Horizon").addComponent<engine::BoxCollider>(engine::Vec3(2.0f)).setTrigger(true);
    s.findAny("Horizon")->addComponent<TriggerEgypte2>();
    auto& enemy = s.createObject("Enemy");
    enemy.setTag("WhatIsEnnemy");
    // Kept out of the box at first, so that the contact falls within the two counted frames.
    enemy.setLocalPosition({0.0f, 50.0f, 0.0f});
    enemy.addComponent<engine::BoxCollider>(engine::Vec3(0.5f));
    enemy.addComponent<engine::Rigidbody>();
  });
  engine_.loadScene("Probe");
  frames(1);
  logLines_.clear();
  object("Enemy").setPosition({0.0f, 0.0f, 0.0f});
  frames(2);
  // Exactly two lines in two frames: one too many fails as well as one too few. The capital C sets
  // this text apart from the "coucou" of the travelling triggers.
  EXPECT_EQ(std::count(logLines_.begin(), logLines_.end(), "Coucou"), 2);
}

}  // namespace
}  // namespace game
