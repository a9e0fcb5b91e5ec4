/*
 * Checks how guns are taken into the hand and thrown, for two kinds of pick-up that share a base
 * class but each keep a static slot flag. A scene is built with world first and gun after it, then
 * one frame runs before keys are pressed. The held and lying helpers each test four settings
 * together, so a gun left halfway between the states satisfies neither.
 */
#include "game/player/weapons/pick_up.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/install.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// A player at the origin with a hand holder under its camera, and guns lying on no floor with gravity off,
// each `gunDistance` ahead.
class PickUpTest : public engine::testing::EngineFixture {
 protected:
  PickUpTest() {
    engine::installPhysics(engine_);
    engine::installInput(engine_);
    // The flags are static and outlive the fixture, so a gun held in one test would block picking
    // up in the next.
    PickUpController::slotFull = PickUpSystem::slotFull = false;
  }

  // Needs world to have run in the same scene, because it copies the player, camera and container
  // handles from there. The scale of 2 is chosen to differ from the 1 a held gun must end up with.
  template <class P>
  P& gun(engine::Scene& scene, const char* name, float distance, bool equipped) {
    engine::SceneObject& g = scene.createObject(name);
    g.setPosition({0.0f, 0.0f, distance});
    g.setLocalScale(engine::Vec3(2.0f));
    auto& body = g.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    auto& box = g.addComponent<engine::BoxCollider>(engine::Vec3(0.2f));
    auto& projectileGun = g.addComponent<ProjectileGun>();
    auto& pick = g.addComponent<P>();
    pick.gunScript = engine::Handle<ProjectileGun>(&projectileGun);
    pick.rb = engine::Handle<engine::Rigidbody>(&body);
    pick.coll = engine::Handle<engine::BoxCollider>(&box);
    pick.player = player_;
    pick.gunContainer = container_;
    pick.fpsCam = cam_;
    pick.pickUpRange = 2.0f;
    pick.dropForwardForce = 4.0f;
    pick.equipped = equipped;
    return pick;
  }
  void world(engine::Scene& scene) {
    engine::SceneObject& p = scene.createObject("PlayerObj");
    p.addComponent<engine::Rigidbody>().setUseGravity(false);
    engine::SceneObject& cam = scene.createObject("fps cam", &p);
    engine::SceneObject& holder = scene.createObject("GunContainer", &cam);
    holder.setLocalPosition({0.3f, -0.2f, 0.5f});
    player_ = p.handle();
    cam_ = cam.handle();
    container_ = holder.handle();
  }
  // Uses two frames, one with the key down and one after its release, so that a later call counts
  // as a new press.
  void key(engine::Key k) {
    engine::scriptedInput(engine_)->setKey(k, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(k, false);
    frames(1);
  }
  // Both keys go down before the frame runs, so the guns see the two presses in the same frame.
  void keys(engine::Key a, engine::Key b) {
    engine::scriptedInput(engine_)->setKey(a, true);
    engine::scriptedInput(engine_)->setKey(b, true);
    frames(1);
    engine::scriptedInput(engine_)->setKey(a, false);
    engine::scriptedInput(engine_)->setKey(b, false);
    frames(1);
  }
  static bool held(const WeaponPickUp& p) {
    return p.equipped && p.rb->isKinematic() && p.coll->isTrigger() && p.gunScript->enabled();
  }
  static bool lying(const WeaponPickUp& p) {
    return !p.equipped && !p.rb->isKinematic() && !p.coll->isTrigger() && !p.gunScript->enabled();
  }

  engine::Handle<engine::SceneObject> player_, cam_, container_;
};

TEST_F(PickUpTest, StartStepSetsLyingAndHeldGuns) {
  WeaponPickUp* parts[3] = {};
  load("Yard", [&](engine::Scene& scene) {
    world(scene);
    parts[0] = &gun<PickUpController>(scene, "Lying", 1.0f, false);
    parts[1] = &gun<PickUpController>(scene, "InHand", 0.0f, true);
    parts[2] = &gun<PickUpSystem>(scene, "SystemInHand", 0.0f, true);
    // Switched off before the first frame to show the difference between the kinds: the controller
    // must switch its held gun's script back on, the system must leave it off.
    parts[1]->gunScript->setEnabled(false);
    parts[2]->gunScript->setEnabled(false);
  });
  frames(1);
  EXPECT_TRUE(lying(*parts[0]));
  EXPECT_TRUE(held(*parts[1]));
  EXPECT_TRUE(PickUpController::slotFull);
  EXPECT_TRUE(PickUpSystem::slotFull);
  EXPECT_FALSE(parts[2]->gunScript->enabled())
      << "the system kind leaves a held gun's logic as the scene set it";
  EXPECT_TRUE(parts[2]->rb->isKinematic());
}

TEST_F(PickUpTest, EInRangeTakesTheGunIntoTheHand) {
  struct Row {
    float distance;
    bool expectHeld;
  };
  // The range is 2, so the middle row sits exactly on the limit and must still be taken, while 2.5
  // lies outside.
  for (const Row row : {Row{1.0f, true}, Row{2.0f, true}, Row{2.5f, false}}) {
    // Loading a new scene does not reset the static flag, and the gun held in the row before has
    // set it.
    PickUpController::slotFull = false;
    PickUpController* pick = nullptr;
    load("Yard", [&](engine::Scene& scene) {
      world(scene);
      pick = &gun<PickUpController>(scene, "Gun", row.distance, false);
    });
    frames(1);
    key(engine::Key::E);
    EXPECT_EQ(held(*pick), row.expectHeld) << row.distance;
    EXPECT_EQ(PickUpController::slotFull, row.expectHeld);
    // A gun out of reach was never attached, so the checks on its place in the hand do not apply.
    if (!row.expectHeld) continue;
    // Taking the gun makes it a child of the holder, with its own offset and its scale of 2
    // replaced.
    EXPECT_EQ(pick->object().parent(), container_.get());
    EXPECT_EQ(pick->object().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(pick->object().localScale(), engine::Vec3(1.0f));
  }
}

TEST_F(PickUpTest, OneSlotPerKind) {
  PickUpController* first = nullptr;
  PickUpController* second = nullptr;
  PickUpSystem* other = nullptr;
  load("Yard", [&](engine::Scene& scene) {
    world(scene);
    // All three guns are within the range of 2, so distance does not decide here; the slot does.
    first = &gun<PickUpController>(scene, "First", 1.0f, false);
    second = &gun<PickUpController>(scene, "Second", 1.5f, false);
    other = &gun<PickUpSystem>(scene, "Other", 1.2f, false);
  });
  frames(1);
  key(engine::Key::E);
  EXPECT_TRUE(first->equipped) << "the first in scene order takes the slot in that frame";
  EXPECT_FALSE(second->equipped) << "the slot of its kind is taken";
  EXPECT_TRUE(other->equipped) << "the other kind has its own slot";
}

TEST_F(PickUpTest, EAndQInOneFrameTakeAndThrow) {
  PickUpController* pick = nullptr;
  load("Yard", [&](engine::Scene& scene) {
    world(scene);
    pick = &gun<PickUpController>(scene, "Gun", 1.0f, false);
  });
  frames(1);
  // Gives the player a sideways speed, so that x in the result can come only from the player and z
  // from the throw.
  player_->getComponent<engine::Rigidbody>()->setVelocity({1.0f, 0.0f, 0.0f});
  keys(engine::Key::E, engine::Key::Q);
  // The gun must pass through the hand and be fully released again: script off, collider solid,
  // body moving freely, slot empty and no parent.
  EXPECT_TRUE(lying(*pick));
  EXPECT_FALSE(PickUpController::slotFull);
  EXPECT_EQ(pick->object().parent(), nullptr);
  frames(2);
  const engine::Vec3 v = pick->rb->velocity();
  EXPECT_NEAR(v.x, 1.0f, 1e-3f) << "the throw starts at the player's velocity";
  // The force of 4 gives a speed of 4 along z, which holds for a body of mass 1. With gravity off,
  // nothing else adds to it.
  EXPECT_NEAR(v.z, 4.0f, 1e-3f) << "then the forward impulse";
}

}  // namespace
}  // namespace game
