/*
 * Runs two kinds of bullet through explosion, removal and start-up, and judges them from outside
 * by counting "Boom" objects, log lines and the soldier's speed. A test gets its bullet from fire,
 * may hand it a made-up contact through touch, then steps frames and reads the scene. Contacts
 * come before the frames, because some explosions must happen inside the contact call and others
 * must wait for the next frame.
 */
#include "game/player/weapons/custom_bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/scene/resources.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

constexpr int kEnemyLayer = 8;

enum class Kind { Custom, Tutorial };

// One simple bullet floating in an empty world beside a soldier's body two units off, with an explosion
// template that leaves one "Boom" per blast.
class CustomBulletTest : public engine::testing::EngineFixture {
 protected:
  CustomBulletTest() { engine::installPhysics(engine_); }

  // The load callback fills the pointer through its capture, so it must have run before the
  // dereference at the end. The returned reference is good only while the bullet lives; a caller
  // that steps past its removal has to drop it and look the object up by name.
  SimpleBullet& fire(Kind kind, int maxCollisions, float lifetime) {
    SimpleBullet* made = nullptr;
    load("Air", [&](engine::Scene& scene) {
      engine::SceneObject& boom = scene.engine().resources().addTemplate("Tests/Boom", "Boom");
      engine::SceneObject& soldier = scene.createObject("Soldier");
      soldier.setLayer(kEnemyLayer);
      soldier.setPosition({2.0f, 0.0f, 0.0f});
      soldier.addComponent<engine::BoxCollider>(engine::Vec3(0.5f));
      soldier.addComponent<engine::Rigidbody>().setUseGravity(false);
      engine::SceneObject& shot = scene.createObject("Shot");
      shot.addComponent<engine::SphereCollider>(0.1f);
      shot.addComponent<engine::Rigidbody>();
      // The conditional needs one common type for its two branches, so the first is cast to the
      // base and the second converts to it.
      SimpleBullet& bullet = kind == Kind::Custom
                                 ? static_cast<SimpleBullet&>(shot.addComponent<CustomBullet>())
                                 : shot.addComponent<CustomBulletTutorial>();
      // The cast gives null for a bullet that is not a CustomBullet, which then keeps whatever
      // force it has.
      if (auto* custom = dynamic_cast<CustomBullet*>(&bullet)) custom->explosionForce = 500.0f;
      bullet.explosion = boom.handle();
      // The mask must name the soldier's layer and the range must exceed its distance: 2 units
      // against 3 here. Otherwise the push check in BlastUntilRemoval would fail for the custom
      // bullet.
      bullet.whatIsEnemies = engine::layerBit(kEnemyLayer);
      bullet.explosionRange = 3.0f;
      bullet.maxCollisions = maxCollisions;
      bullet.maxLifetime = lifetime;
      made = &bullet;
    });
    return *made;
  }
  // Calls the contact handler directly with a collider on a newly tagged object, so the explosion
  // can be checked before a frame has run.
  void touch(SimpleBullet& bullet, const char* tag) {
    engine::SceneObject& other = engine_.activeScene()->createObject("Other");
    other.setTag(tag);
    engine::Collision contact;
    contact.collider =
        engine::Handle<engine::Collider>(&other.addComponent<engine::BoxCollider>(engine::Vec3(1.0f)));
    bullet.onContactEnter(contact);
  }
  int booms() {
    const auto& roots = engine_.activeScene()->roots();
    return static_cast<int>(
        std::count_if(roots.begin(), roots.end(), [](const auto& o) { return o->name() == "Boom"; }));
  }
  int logged(const char* text) const {
    return static_cast<int>(std::count(logLines_.begin(), logLines_.end(), text));
  }
};

struct Row {
  const char* what;
  Kind kind;
  int maxCollisions;
  float lifetime;
  const char* touchTag;  // one contact before the first frame, or none
  int boomsAtContact;
  int framesRun;
  int expectCollisions;
  int expectBooms;
};

TEST_F(CustomBulletTest, WhenItExplodes) {
  const Row rows[] = {
      {"a custom bullet at 0 explodes the frame after its first counted contact", Kind::Custom, 0, 10.0f,
       "Untagged", 0, 1, 1, 1},
      {"a custom bullet at 0 waits for a contact", Kind::Custom, 0, 10.0f, nullptr, 0, 2, 0, 0},
      {"a tutorial bullet at 0 explodes in its first frame", Kind::Tutorial, 0, 10.0f, nullptr, 0, 1, 0, 1},
      {"other bullets are not counted", Kind::Custom, 0, 10.0f, "Bullet", 0, 2, 0, 0},
      {"an enemy contact explodes at once and counts", Kind::Custom, 5, 10.0f, "Enemy", 1, 0, 1, 1},
      {"the lifetime runs out after two 1/64 s frames", Kind::Custom, 5, 1.0f / 32.0f, nullptr, 0, 2, 0, 1},
      {"one frame is not yet the lifetime", Kind::Custom, 5, 1.0f / 32.0f, nullptr, 0, 1, 0, 0},
  };
  // The bullet is still read after the frames. That holds because no row runs more than two, 2/64
  // = 0.03125 s, which is less than the 0.05 s between a blast and the removal.
  for (const Row& row : rows) {
    SimpleBullet& bullet = fire(row.kind, row.maxCollisions, row.lifetime);
    if (row.touchTag != nullptr) touch(bullet, row.touchTag);
    // Separates the two paths: an enemy contact must already have left its blast here, while a
    // counted contact must not have.
    EXPECT_EQ(booms(), row.boomsAtContact) << row.what;
    frames(row.framesRun);
    EXPECT_EQ(bullet.collisions, row.expectCollisions) << row.what;
    EXPECT_EQ(booms(), row.expectBooms) << row.what;
  }
}

// The custom bullet blows up once and pushes the soldier; the tutorial one goes on blowing up every frame
// until its removal, logging around each blast, and pushes nothing.
TEST_F(CustomBulletTest, BlastUntilRemoval) {
  struct BlastRow {
    Kind kind;
    int expectBooms;
    bool expectPush;
  };
  // A lifetime of 1/64 s ends in frame 1. The removal 0.05 s later is 3.2 frames away, so it falls
  // in frame 5, and the tutorial bullet blasts in frames 1 to 5. Eight frames leave room to show
  // that nothing follows.
  for (const BlastRow row : {BlastRow{Kind::Custom, 1, true}, BlastRow{Kind::Tutorial, 5, false}}) {
    logLines_.clear();
    fire(row.kind, 5, 1.0f / 64.0f);
    frames(8);
    EXPECT_EQ(booms(), row.expectBooms);
    EXPECT_FALSE(engine_.activeScene()->find("Shot")) << "removed 0.05 s after the blast";
    const engine::Vec3 pushed =
        engine_.activeScene()->find("Soldier")->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_EQ(pushed.x > 0.0f, row.expectPush);
    EXPECT_EQ(logged("1"), row.kind == Kind::Tutorial ? row.expectBooms : 0);
    EXPECT_EQ(logged("2"), logged("1"));
  }
}

TEST_F(CustomBulletTest, StartSetsBounceAndGravity) {
  SimpleBullet& bullet = fire(Kind::Custom, 5, 10.0f);
  EXPECT_FALSE(bullet.rb->useGravity());
  bullet.useGravity = true;
  bullet.bounciness = 0.75f;
  // The fields were changed after loading, so onStart is called by hand to carry them to the body
  // and the collider's material.
  bullet.onStart();
  EXPECT_TRUE(bullet.rb->useGravity());
  EXPECT_FLOAT_EQ(bullet.object().getComponent<engine::SphereCollider>()->material().bounciness, 0.75f);
}

}  // namespace
}  // namespace game
