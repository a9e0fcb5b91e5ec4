/*
 * Checks when the horizon's collider is on: while the gate is opening or open, or while Invortex
 * reads exactly "true". The first test writes these states by hand for several worlds and steps
 * one frame per case. The other two let the home world's own manager decide Invortex, after an
 * arrival and on a fresh start.
 */
#include "game/travel/disable_collider.h"

#include <gtest/gtest.h>

#include "game/travel/travel_fixture.h"

namespace game {
namespace {

using testing::TravelFixture;

class DisableColliderTest : public TravelFixture {};

constexpr engine::Vec3 kInArrivalCorner{50.0f, -0.69f, 200.0f};

struct SwitchCase {
  World world;
  bool GateOpen;
  bool openGate;
  std::string_view Invortex;
  bool on;
};

TEST_F(DisableColliderTest, HorizonColliderIsOnOnlyWhileOpeningOpenOrPassingThrough) {
  const SwitchCase cases[] = {
      {World::HomeWorld, false, false, "false", false}, {World::HomeWorld, true, false, "false", true},
      {World::HomeWorld, false, true, "false", true},   {World::HomeWorld, false, false, "true", true},
      {World::HomeWorld, false, false, "True", false},  {World::HomeWorld, false, false, "False", false},
      {World::Forest, false, false, "false", false},    {World::Forest, false, false, "True", false},
      {World::Forest, false, false, "true", true},      {World::Forest, true, false, "false", true},
      {World::Cave, false, true, "false", true},        {World::Snow, false, false, "true", true},
  };
  // No case uses Space, so the first one loads its scene. Later cases reload only when the world
  // changes.
  World loaded = World::Space;
  for (const SwitchCase& c : cases) {
    if (c.world != loaded) {
      load(worldInfo(c.world).scene);
      loaded = c.world;
    }
    // The home world's manager keeps "Invortex" only while the player is in its arrival corner.
    if (c.world == World::HomeWorld) object("RigidBodyFPSController").setLocalPosition(kInArrivalCorner);
    WorldGateState& g = gateState(c.world);
    // Neighbouring cases share one world's state, so the opening left by the case before must be
    // cleared before this case's own flags are set.
    g.status.settle();
    if (c.GateOpen) g.status.finishOpening();
    if (c.openGate) g.status.beginOpening();
    g.world.Invortex = std::string(c.Invortex);
    horizon().setEnabled(!c.on);  // written every frame, whatever it was
    frames(1);
    EXPECT_EQ(horizon().enabled(), c.on) << worldInfo(c.world).scene << " case " << (&c - cases);
  }
}

TEST_F(DisableColliderTest, HomeWorldAfterArrivalStaysOpenUntilTheManagerClearsInvortex) {
  // Stored before the load, so that the home world starts as an arrival.
  store().setString(keys::kInvortex, "true");
  loadHome();
  object("RigidBodyFPSController").setLocalPosition(kInArrivalCorner);
  frames(8);
  EXPECT_EQ(gate().world.Invortex, "true");
  EXPECT_TRUE(horizon().enabled());
  // Outside the corner one frame must do for both steps: the manager clears the mark and the
  // collider follows.
  object("RigidBodyFPSController").setLocalPosition({36.0f, -0.69f, -14.0f});
  frames(1);
  EXPECT_EQ(gate().world.Invortex, "false");
  EXPECT_FALSE(horizon().enabled());
}

TEST_F(DisableColliderTest, FreshHomeWorldHorizonIsShutOnEveryFrame) {
  loadHome();
  // Looking after each frame also catches a collider that comes on briefly.
  for (int i = 0; i < 8; ++i) {
    frames(1);
    EXPECT_FALSE(horizon().enabled());
  }
}

}  // namespace
}  // namespace game
