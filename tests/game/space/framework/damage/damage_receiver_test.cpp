/*
 * Checks how a receiver stands between colliders and a health pool. Damage and healing given to
 * the receiver are passed to the pool it is bound to, while the pool's fall and restoration come
 * back to switch the receiver's colliders off and on. The fixture records those switches in a
 * shared trace, so the tests depend on the order of calls. Collisions and closest-point queries
 * are checked against the receiver's own colliders, and receivers without a pool or without
 * colliders cover the empty cases.
 */
#include "game/space/framework/damage/damage_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

using Trace = std::vector<std::string>;

// A station (no body) with an armour plate whose receiver is bound to "Armour"; a spare pool "Spare"
// beside it, and a loose plate under a moving body.
class DamageReceiverTest : public testing::SpaceFixture {
 protected:
  void SetUp() override {
    build([this](engine::Scene& s) {
      // The handle is kept so that a test can compare the receiver's health type with this very
      // object, not just with an equal one.
      kind_ = s.engine().resources().add("Test/Armour", std::make_unique<HealthType>());
      engine::SceneObject& station = s.createObject("Station");
      engine::SceneObject& plate = s.createObject("Plate", &station);
      plate.setPosition({0.0f, 0.0f, 10.0f});
      plate.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
      // The offset is local, so the sphere's centre is at world z = 10 - 3 = 7 and its front at
      // 6.5, ahead of the box, which spans z = 9 to 11.
      plate.addComponent<engine::SphereCollider>(0.5f, engine::Vec3(0.0f, 0.0f, -3.0f));
      auto& armour = s.createObject("Armour", &station).addComponent<Damageable>();
      armour.healthType = kind_;
      s.createObject("Spare", &station).addComponent<Damageable>();
      plate.addComponent<DamageReceiver>().damageable = engine::Handle<Damageable>(&armour);

      engine::SceneObject& drone = s.createObject("Drone");
      drone.addComponent<engine::Rigidbody>().setUseGravity(false);
      engine::SceneObject& wing = s.createObject("Wing", &drone);
      wing.addComponent<engine::BoxCollider>(engine::Vec3(1.0f));
      // No pool is bound here, which gives the tests a receiver with a collider but nothing to
      // pass damage to.
      wing.addComponent<DamageReceiver>();
      s.createObject("Bare", &drone).addComponent<DamageReceiver>();
    });
    // Subscribing after the build keeps notifications raised during scene start out of the trace.
    DamageReceiver& r = receiver();
    r.onActivated.subscribe([this] { trace_.push_back("activated"); });
    r.onDeactivated.subscribe([this] { trace_.push_back("deactivated"); });
  }
  DamageReceiver& receiver() { return component<DamageReceiver>("Plate"); }
  Damageable& pool(const char* name) { return component<Damageable>(name); }

  engine::Handle<HealthType> kind_;
  Trace trace_;
};

TEST_F(DamageReceiverTest, AReceiverTakesItsOwnCollidersAndTheRootItBelongsTo) {
  EXPECT_EQ(receiver().Colliders().size(), 2u);
  EXPECT_EQ(receiver().RootTransform().get(), &object("Station")) << "no body: the top of the hierarchy";
  EXPECT_EQ(component<DamageReceiver>("Wing").RootTransform().get(), &object("Drone")) << "the body's object";
  EXPECT_EQ(receiver().HealthType().get(), kind_.get());
  EXPECT_FALSE(component<DamageReceiver>("Wing").HealthType());

  // The sources are collected in a vector so that the comparison below also proves the count: the
  // one hit is reported once, and the heal raises no damaged notification.
  std::vector<engine::SceneObject*> sources;
  pool("Armour").onDamaged.subscribe([&](float amount, engine::Vec3 point, engine::Handle<HealthModifierType>,
                                         engine::Handle<engine::SceneObject> source) {
    EXPECT_EQ(amount, 12.0f);
    EXPECT_EQ(point, (engine::Vec3{1, 2, 3}));
    sources.push_back(source.get());
  });
  receiver().Damage(12.0f, {1, 2, 3}, {}, object("Drone").handle());
  receiver().Heal(5.0f, {}, {}, {});
  EXPECT_EQ(sources, std::vector<engine::SceneObject*>{&object("Drone")});
  // 100 - 12 + 5 = 93, so both the hit and the heal went through the receiver to its pool.
  EXPECT_EQ(pool("Armour").CurrentHealth(), 93.0f);
  component<DamageReceiver>("Wing").Damage(50.0f, {}, {}, {});  // nobody listens; nothing breaks
}

TEST_F(DamageReceiverTest, ItsCollidersGoOffWithItsPoolAndRebindingLeavesTheOldPoolOutOfIt) {
  // The pool is hit directly, not through the receiver, so the receiver can learn of the fall only
  // from the pool.
  pool("Armour").Damage(100.0f, {}, {}, {});
  EXPECT_EQ(trace_, Trace{"deactivated"});
  for (const auto& c : receiver().Colliders()) EXPECT_FALSE(c->enabled());
  pool("Armour").Restore(true);
  EXPECT_EQ(trace_, (Trace{"deactivated", "activated"}));
  for (const auto& c : receiver().Colliders()) EXPECT_TRUE(c->enabled());

  // Armour was restored to 100 above. The 30 points must therefore show on Spare (70) and leave
  // Armour untouched, which proves that the receiver now feeds the new pool.
  receiver().SetDamageable(&pool("Spare"));
  receiver().Damage(30.0f, {}, {}, {});
  EXPECT_EQ(pool("Spare").CurrentHealth(), 70.0f);
  EXPECT_EQ(pool("Armour").CurrentHealth(), 100.0f);
  pool("Armour").Damage(100.0f, {}, {}, {});
  EXPECT_EQ(trace_.size(), 2u) << "the old pool's fall switches nothing";
  // The trace ended with "activated" until now, so a final "deactivated" can come only from the
  // fall of Spare, and shows that rebinding also moved the subscriptions.
  pool("Spare").Damage(100.0f, {}, {}, {});
  EXPECT_EQ(trace_.back(), "deactivated");

  // A null pool unbinds the receiver. Restoring Spare then adds no "activated" to the trace, and
  // the 30 points sent to the receiver leave Spare at 100.
  receiver().SetDamageable(nullptr);
  pool("Spare").Restore(true);
  receiver().Damage(30.0f, {}, {}, {});
  EXPECT_EQ(pool("Spare").CurrentHealth(), 100.0f);
  EXPECT_EQ(trace_.back(), "deactivated");
}

TEST_F(DamageReceiverTest, ACollisionPassesOnlyWhenItTouchesOneOfItsColliders) {
  int heard = 0;
  receiver().onCollision.subscribe([&](const engine::Collision&) { ++heard; });
  engine::Collision c;
  c.contacts = {{{0, 0, 9}}, {{0, 0, 9.5f}}};
  // The wing's collider belongs to another receiver, so this collision must be ignored although it
  // has contacts.
  c.ownCollider = engine::Handle<engine::Collider>(object("Wing").getComponent<engine::Collider>());
  receiver().HandleCollision(c);
  EXPECT_EQ(heard, 0);
  c.ownCollider = receiver().Colliders()[1];
  receiver().HandleCollision(c);
  EXPECT_EQ(heard, 1) << "once, however many contacts";
  // The collider still matches, but a collision without contact points is not passed on, so the
  // count stays at 1.
  c.contacts.clear();
  receiver().HandleCollision(c);
  EXPECT_EQ(heard, 1);
}

TEST_F(DamageReceiverTest, TheClosestPointIsOnTheNearestColliderOrTheReceiverItself) {
  const engine::Vec3 fromFront = receiver().GetClosestPoint({0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(fromFront.z, 6.5f, 1e-4f) << "the small sphere in front of the plate";
  // From z = 20 the back of the box at 11 is 9 m away and the back of the sphere at 7.5 is 12.5 m
  // away, so the box wins this time.
  const engine::Vec3 fromBehind = receiver().GetClosestPoint({0.0f, 0.0f, 20.0f});
  EXPECT_NEAR(fromBehind.z, 11.0f, 1e-4f);
  // This object has no collider to measure against, so the answer falls back to its own position.
  object("Bare").setPosition({4, 5, 6});
  EXPECT_EQ(component<DamageReceiver>("Bare").GetClosestPoint({0, 0, 0}), (engine::Vec3{4, 5, 6}));
}

}  // namespace
}  // namespace game::zeltra
