/*
 * Checks the zone that dials the gate while a body tagged as an enemy stands in it: about once a
 * second its counter ticks, and on certain ticks it enters a glyph into the same dial state the
 * player's key presses fill. The tests place the body by hand and must wait for the physics step
 * to report it before they time anything. Frames last 1/64 s, so loops count 64 of them to a
 * second.
 */
#include "game/worlds/home/korvash_dialing.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "game/core/scene_contract.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

// The home world's dial zone with a body tagged "Enemy" walked in and out of it by the test.
class KorvashDialingTest : public testing::HomeWorldFixture {
 protected:
  void SetUp() override {
    loadHome();
    frames(1);
    closeTutorial();
  }
  KorvashDialing& zone() { return *object("KorvashDialing").getComponent<KorvashDialing>(); }
  engine::SceneObject& enemy(const std::string& name = "Intruder") {
    engine::SceneObject& o = scene().createObject(name);
    o.setTag(std::string(tags::kEnemy));
    o.setPosition({0.0f, -100.0f, 0.0f});
    // Kinematic, so gravity cannot pull it out of the zone and it stays where the test puts it.
    o.addComponent<engine::Rigidbody>().setKinematic(true);
    o.addComponent<engine::BoxCollider>(engine::Vec3(0.8f, 1.8f, 0.8f));
    return o;
  }
  void walkIn(engine::SceneObject& o) { o.setPosition(object("KorvashDialing").position()); }
  void walkOut(engine::SceneObject& o) { o.setPosition({0.0f, -100.0f, 0.0f}); }
  // Frames until the zone has seen the body come (or go): the overlap is found by a physics step.
  void untilInside(bool inside) {
    // Stops at the first frame with the wanted flag, so little uncounted time slips into the
    // timings that follow.
    for (int i = 0; i < 8 && zone().EnnemyEnter != inside; ++i) frames(1);
    ASSERT_EQ(zone().EnnemyEnter, inside);
  }
};

TEST_F(KorvashDialingTest, AfterThePlayersFirstGlyphTheZoneDialsTheForestOnEveryOtherTick) {
  dial({36});
  engine::SceneObject& intruder = enemy();
  walkIn(intruder);
  untilInside(true);
  // A tick a second: the glyphs come at ticks 3, 5, ... 13.
  std::vector<std::pair<int, std::string>> seen;
  // Fourteen seconds reach past tick 13. Only frames in which the address grew are recorded, with
  // the counter as that frame left it.
  for (int i = 0; i < 64 * 14; ++i) {
    const std::size_t before = gate().dial.TotalAdress.size();
    frames(1);
    if (gate().dial.TotalAdress.size() != before) seen.emplace_back(zone().counter, gate().dial.TotalAdress);
  }
  // Glyph numbers are appended as plain text: 36 from the player, then 17 at tick 3 gives "3617",
  // 11 at tick 5 gives "361711". Even ticks add nothing.
  const std::vector<std::pair<int, std::string>> expected = {{3, "3617"},          {5, "361711"},
                                                             {7, "36171127"},      {9, "3617112731"},
                                                             {11, "361711273122"}, {13, "36171127312220"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_TRUE(gate().dial.Touch[20]);
  EXPECT_FALSE(gate().status.openGate()) << "the zone leaves the opening to the centre key";
  EXPECT_FALSE(gate().status.GateOpen());
  EXPECT_EQ(materialOf("Lock_Light.012"), "Materials/Other/Wayring_Lock_L2") << "the manager lit pair 4";
}

TEST_F(KorvashDialingTest, AnEmptyDialOpensAtOnceOnTheFirstTickAndTheGlyphsThenFindNoRoom) {
  engine::SceneObject& intruder = enemy();
  walkIn(intruder);
  untilInside(true);
  for (int i = 0; i < 64 && zone().counter == 0; ++i) frames(1);
  ASSERT_EQ(zone().counter, 1);
  // The count jumps to full without a glyph being entered, which is why the address is still empty
  // below.
  EXPECT_EQ(gate().dial.AdressCount, 7);
  EXPECT_TRUE(gate().status.openGate());
  EXPECT_FLOAT_EQ(object("LightCenterKelpad").getComponent<engine::Light>()->range(), 1.0f);
  for (const char* lamp : {"Lock_Light.002", "Lock_Light.013", "Lock_Light.006", "Lock_Light.010"}) {
    EXPECT_EQ(materialOf(lamp), "Materials/Other/Wayring_Lock_L2") << lamp;
  }
  EXPECT_EQ(materialOf("Lock_Light.005"), "Materials/Other/Wayring_Lock_L_Red")
      << "pair 6 waits for the lock";
  seconds(14.0f);
  EXPECT_EQ(gate().dial.TotalAdress, "");
  EXPECT_TRUE(gate().status.GateOpen()) << "and nothing in the zone closes it";
}

TEST_F(KorvashDialingTest, LeavingKeepsTheGatheredTimeAndTheFirstToLeaveStopsTheCount) {
  engine::SceneObject& first = enemy("First");
  engine::SceneObject& second = enemy("Second");
  walkIn(first);
  untilInside(true);
  // Two frames short of 2.5 s; the two after the second body enters complete it, giving two ticks
  // and half a second gathered.
  seconds(2.5f - 2.0f / 64.0f);
  walkIn(second);
  frames(2);
  walkOut(first);  // the flag is no count: the second one inside does not keep it
  untilInside(false);
  const int counter = zone().counter;
  const float gathered = zone().TimerDialing;
  EXPECT_EQ(counter, 2);
  EXPECT_NEAR(gathered, 0.5f, 3.0f / 64.0f);
  seconds(5.0f);
  EXPECT_EQ(zone().counter, counter);
  EXPECT_FLOAT_EQ(zone().TimerDialing, gathered);
  // The flag is already false, so it cannot show this exit; three frames let it register before
  // the first body returns.
  walkOut(second);
  frames(3);
  walkIn(first);
  untilInside(true);
  // 0.5 s gathered plus 0.55 s passes the full second; counted from zero, no tick would come yet.
  seconds(0.55f);
  EXPECT_EQ(zone().counter, 3) << "the ticks go on from where they stopped";
}

TEST_F(KorvashDialingTest, APressBetweenTwoStepsTakesTheNextOnesPlace) {
  dial({36});
  engine::SceneObject& intruder = enemy();
  walkIn(intruder);
  untilInside(true);
  for (int i = 0; i < 64 * 4 && gate().dial.AdressCount < 2; ++i) frames(1);
  ASSERT_EQ(gate().dial.TotalAdress, "3617");
  dial({5});
  // Long enough for the steps up to tick 13. The address reads 36, 17, 5, 27, 31, 22, 20: the
  // pressed 5 stands where 11 would have gone, and the later steps fit again because the count is
  // what they expect.
  seconds(11.0f);
  EXPECT_EQ(gate().dial.TotalAdress, "3617527312220")
      << "the step of tick 5 found three glyphs in and passed";
}

}  // namespace
}  // namespace game
