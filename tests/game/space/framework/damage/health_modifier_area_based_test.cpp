/*
 * Checks an area effect that lists the receivers inside a trigger sphere and then damages or heals
 * them. A receiver enters the list through a trigger event, provided it lies within the radius,
 * and by default each detection also sets off a pass over the whole list. The amount is scaled by
 * a falloff curve over the distance and by a multiplier, and the carrier's own receiver is spared.
 * Most tests raise the trigger events by hand to fix their order; the last one leaves detection to
 * the physics world.
 */
#include "game/space/framework/damage/health_modifier_area_based.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// A blast of radius 10 at the origin, carried by the bomber; receivers (unit boxes, 100 health each)
// whose near faces lie 2, 4 and 8 m away along +x, one of them the bomber's own hull, and one far off.
class AreaModifierTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([](engine::Scene& s) {
      engine::SceneObject& bomber = s.createObject("Bomber");
      engine::SceneObject& blast = s.createObject("Blast", &bomber);
      auto& scanner = blast.addComponent<engine::SphereCollider>(10.0f);
      scanner.setTrigger(true);
      auto& area = blast.addComponent<HealthModifierAreaBased>();
      area.scannerTriggerCollider = engine::Handle<engine::SphereCollider>(&scanner);
      // The root marks whose blast this is: receivers under the bomber, such as OwnHull, are not
      // harmed by it.
      area.rootTransform = bomber.handle();
      receiver(s, "OwnHull", &bomber, 2.5f);
      receiver(s, "Near", nullptr, 4.5f);
      receiver(s, "Far", nullptr, 8.5f);
      receiver(s, "Outside", nullptr, 40.0f);
    });
  }
  // Places a one metre box with its pool and receiver. `x` is the centre, so the near face is half
  // a metre closer: 4.5 gives a distance of 4 m.
  static void receiver(engine::Scene& s, const std::string& name, engine::SceneObject* parent, float x) {
    engine::SceneObject& o = s.createObject(name, parent);
    o.setPosition({x, 0.0f, 0.0f});
    o.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
    auto& pool = o.addComponent<Damageable>();
    o.addComponent<DamageReceiver>().SetDamageable(&pool);  // also in play, when it is created at once
  }
  HealthModifierAreaBased& area() { return component<HealthModifierAreaBased>("Blast"); }
  // Raises the enter event directly, without running a frame, so the test alone decides who is
  // detected, when and how often.
  void enter(const char* name) { area().onTriggerEnter(*object(name).getComponent<engine::Collider>()); }
  float health(const char* name) { return component<Damageable>(name).CurrentHealth(); }
};

TEST_F(AreaModifierTest, WithTheDefaultsEveryReceiverInRangeTakesTheFullAmount) {
  area().healthModifierSettings.defaultDamageValue = 30.0f;
  enter("Near");
  // Far's arrival sets off a second pass over the whole list, which now holds both. Near has then
  // lost 2 x 30 points and Far 30.
  enter("Far");
  EXPECT_EQ(health("Near"), 40.0f) << "hit by both passes";
  EXPECT_EQ(health("Far"), 70.0f);
  // The event is raised all the same, but the near face is 39.5 m away, so the radius check keeps
  // the receiver off the list.
  enter("Outside");
  EXPECT_EQ(area().DamageReceiversInRange().size(), 2u) << "beyond the radius: not detected";
}

TEST_F(AreaModifierTest, TheFalloffCurveReadsTheDistanceInMetresAndTheMultiplierScalesIt) {
  HealthModifierAreaBased& a = area();
  a.triggerOnDamageReceiverDetected = false;
  // The curve falls in a straight line from 1 at 0 m to 0 at 10 m, so it gives 0.6 at 4 m and 0.2
  // at 8 m. With the multiplier of 0.5, Near loses 12 of the 40 points and Far 4.
  a.effectFalloffCurve = Curve{{{0.0f, 1.0f}, {10.0f, 0.0f}}};
  a.SetEffectMultiplier(0.5f);
  a.healthModifierSettings.defaultDamageValue = 40.0f;
  int detected = 0;
  a.onDamageReceiverDetected.subscribe([&] { ++detected; });
  enter("Near");
  enter("Far");
  EXPECT_EQ(detected, 2);
  EXPECT_EQ(health("Near"), 100.0f) << "only detected";
  a.Trigger();
  EXPECT_FLOAT_EQ(health("Near"), 100.0f - 40.0f * 0.6f * 0.5f);  // 4 m
  EXPECT_FLOAT_EQ(health("Far"), 100.0f - 40.0f * 0.2f * 0.5f);   // 8 m

  a.healthModifierSettings.defaultDamageValue = 0.0f;
  a.healthModifierSettings.defaultHealingValue = 20.0f;
  // Lowering the health first leaves room for the 6 points of healing, which the capacity could
  // otherwise cut off.
  component<Damageable>("Near").SetHealth(50.0f);
  a.Trigger();
  EXPECT_FLOAT_EQ(health("Near"), 50.0f + 20.0f * 0.6f * 0.5f) << "healing falls off the same way";
}

TEST_F(AreaModifierTest, AReceiverEnteringTwiceIsListedOnceAndHitTwiceAndLeavingOnlyOutsideTheRadius) {
  enter("Near");
  enter("Near");
  EXPECT_EQ(area().DamageReceiversInRange().size(), 1u);
  EXPECT_EQ(component<Damageable>("Near").Destroyed(), true) << "100 twice";
  area().onTriggerExit(*object("Far").getComponent<engine::Collider>());
  EXPECT_EQ(area().DamageReceiversInRange().size(), 1u) << "Far was never listed";
  area().onTriggerExit(*object("Near").getComponent<engine::Collider>());
  EXPECT_EQ(area().DamageReceiversInRange().size(), 1u) << "still within the radius";
  // Near leaves the list only when an exit event comes while it is really out of range, so it is
  // moved away before the event is raised again.
  object("Near").setPosition({30.0f, 0.0f, 0.0f});
  area().onTriggerExit(*object("Near").getComponent<engine::Collider>());
  EXPECT_TRUE(area().DamageReceiversInRange().empty());
}

TEST_F(AreaModifierTest, TheCarriersOwnReceiverIsSparedAndTheOthersListedAfterItStillTakeTheirShare) {
  HealthModifierAreaBased& a = area();
  a.triggerOnDamageReceiverDetected = false;
  a.healthModifierSettings.defaultDamageValue = 10.0f;
  // The carrier's hull goes in first on purpose: sparing it must skip one entry, not end the pass
  // before Near and Far get their 10 points.
  enter("OwnHull");
  enter("Near");
  enter("Far");
  a.Trigger();
  EXPECT_EQ(health("OwnHull"), 100.0f);
  EXPECT_EQ(health("Near"), 90.0f);
  EXPECT_EQ(health("Far"), 90.0f);
}

TEST_F(AreaModifierTest, ABodyThatAppearsInsideTheSphereIsDetectedByThePhysicsWorldOnce) {
  area().healthModifierSettings.defaultDamageValue = 25.0f;
  engine::SceneObject& drone = scene().createObject("Drone");
  drone.setPosition({0.0f, 0.0f, 7.0f});
  auto& body = drone.addComponent<engine::Rigidbody>();
  body.setUseGravity(false);
  receiver(scene(), "DroneHull", &drone, 0.0f);
  // The helper set a world position, which put the hull at the origin, 7 m from its parent.
  // Zeroing the local position moves it onto the drone.
  object("DroneHull").setLocalPosition(engine::Vec3(0.0f));
  body.setVelocity({0.0f, 0.0f, -1.0f});
  // At 1 m/s the drone goes from z = 7 to about 6 in this second and stays inside the sphere
  // throughout. A final 75 therefore means a single pass of 25, although the overlap lasted for
  // many frames.
  frames(64);
  EXPECT_EQ(health("DroneHull"), 75.0f);
}

}  // namespace
}  // namespace game::zeltra
