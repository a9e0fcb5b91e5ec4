/*
 * Drops a real bullet onto a tagged box and checks what the tag leads to: an effect from the
 * matching list, a flag on a prop, a pass through the player, or a plain removal. Here the physics
 * step delivers the contact, so a test calls shootAt, then untilContact, and only then looks at
 * the scene. Effects are recognised by name among the scene's roots.
 */
#include "game/player/weapons/pack_bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/props/pack_props.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::Vec3;

// A bullet dropped fast onto a wide box whose tag is the row's, with physics doing the contact.
class PackBulletTest : public engine::testing::EngineFixture {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;

  PackBulletTest() : world_(engine::installPhysics(engine_)) {
    // An effect keeps its template's name when it is made, which is how the tests tell which list
    // it came from.
    for (const char* name : {"Blood A", "Metal A", "Metal B", "Dirt A", "Dirt B", "Dirt C", "Concrete A"}) {
      engine_.resources().addTemplate(std::string("Effects/") + name, name);
    }
  }

  // Builds a new scene for each shot. The optional setUp runs last, so it can empty a list, change
  // a flag or add a prop component over the defaults set here.
  void shootAt(std::string tag, std::function<void(engine::SceneObject& target, BulletScript&)> setUp = {}) {
    load("Range", [this, tag, setUp](engine::Scene& s) {
      engine::SceneObject& target = s.createObject("Target");
      target.setTag(tag);
      // The box is 1 high and centred at -0.5, so its top face lies at y = 0, and the bullet's
      // lowest point starts at 0.3 - 0.03 = 0.27 above it.
      target.setPosition({0.0f, -0.5f, 0.0f});
      target.addComponent<engine::BoxCollider>(Vec3(20.0f, 1.0f, 20.0f));
      engine::SceneObject& bullet = s.createObject("Bullet");
      bullet.setPosition({0.0f, 0.3f, 0.0f});
      bullet.addComponent<engine::SphereCollider>(0.03f);
      bullet.addComponent<engine::Rigidbody>().setVelocity({0.0f, -10.0f, 0.0f});
      auto& script = bullet.addComponent<BulletScript>();
      // Equal bounds turn the random delay into a fixed 0.5 s that can be counted in frames.
      script.minDestroyTime = script.maxDestroyTime = 0.5f;
      auto effects = [this](std::initializer_list<const char*> names) {
        std::vector<engine::Handle<engine::SceneObject>> list;
        for (const char* n : names)
          list.push_back(engine_.resources().loadTemplate(std::string("Effects/") + n));
        return list;
      };
      script.bloodImpactPrefabs = effects({"Blood A"});
      script.metalImpactPrefabs = effects({"Metal A", "Metal B"});
      script.dirtImpactPrefabs = effects({"Dirt A", "Dirt B", "Dirt C"});
      script.concreteImpactPrefabs = effects({"Concrete A"});
      if (setUp) setUp(target, script);
    });
  }
  // Frames until the contact has been delivered (the bullet falls 0.27 m at 10 m/s).
  void untilContact() { frames(4, kStep); }
  bool bulletAlive() { return engine_.activeScene()->findAny("Bullet") != nullptr; }
  // Whatever root is neither the box nor the bullet counts as an effect, so another object added
  // to the scene would have to be excluded here too.
  std::vector<std::string> effectsMade() {
    std::vector<std::string> names;
    for (const auto& root : engine_.activeScene()->roots()) {
      if (root->name() != "Target" && root->name() != "Bullet") names.push_back(root->name());
    }
    return names;
  }

  engine::PhysicsWorld& world_;
};

TEST_F(PackBulletTest, ImpactTagPicksFromItsOwnListAndRemovesTheBullet) {
  const struct {
    const char* tag;
    std::vector<std::string> allowed;
  } rows[] = {{"Metal", {"Metal A", "Metal B"}},
              {"Dirt", {"Dirt A", "Dirt B", "Dirt C"}},
              {"Blood", {"Blood A"}},
              {"Concrete", {"Concrete A"}}};
  for (const auto& row : rows) {
    // The choice within a list is random, so several shots give a wrong pick more chances to show.
    // The test does not require that each allowed effect turns up.
    for (int shot = 0; shot < 6; ++shot) {
      shootAt(row.tag);
      untilContact();
      const auto made = effectsMade();
      // Stops the test if no effect was made, because front() on an empty vector is undefined.
      ASSERT_EQ(made.size(), 1u) << row.tag;
      EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), made.front()), row.allowed.end())
          << made.front();
      EXPECT_FALSE(bulletAlive()) << row.tag;
    }
  }
}

TEST_F(PackBulletTest, EffectLooksAlongTheSurfaceNormal) {
  shootAt("Metal");
  untilContact();
  const auto made = effectsMade();
  ASSERT_EQ(made.size(), 1u);
  const engine::SceneObject& effect = *engine_.activeScene()->findAny(made.front());
  // The bullet lands on the top face, whose normal points straight up. A dot product within 0.001
  // of 1 allows a tilt of about 2.5 degrees.
  EXPECT_NEAR(glm::dot(effect.forward(), engine::kUp), 1.0f, 1e-3f);
}

TEST_F(PackBulletTest, EmptyImpactListLeavesNoEffectButRemovesTheBullet) {
  shootAt("Metal", [](engine::SceneObject&, BulletScript& b) { b.metalImpactPrefabs.clear(); });
  untilContact();
  EXPECT_TRUE(effectsMade().empty());
  EXPECT_FALSE(bulletAlive());
}

TEST_F(PackBulletTest, PropsTakeTheirHitFlag) {
  shootAt("Target", [](engine::SceneObject& t, BulletScript&) { t.addComponent<TargetScript>(); });
  untilContact();
  // The lookup goes by object name, which stays "Target" whatever tag the shot was given.
  EXPECT_TRUE(engine_.activeScene()->findAny("Target")->getComponent<TargetScript>()->isHit);
  EXPECT_FALSE(bulletAlive());

  shootAt("ExplosiveBarrel",
          [](engine::SceneObject& t, BulletScript&) { t.addComponent<ExplosiveBarrelScript>(); });
  untilContact();
  EXPECT_TRUE(engine_.activeScene()->findAny("Target")->getComponent<ExplosiveBarrelScript>()->explode);
  EXPECT_FALSE(bulletAlive());

  shootAt("GasTank", [](engine::SceneObject& t, BulletScript&) { t.addComponent<GasTankScript>(); });
  untilContact();
  EXPECT_TRUE(engine_.activeScene()->findAny("Target")->getComponent<GasTankScript>()->isHit);
  EXPECT_FALSE(bulletAlive());
}

TEST_F(PackBulletTest, PropTagWithoutItsComponentStillRemovesTheBullet) {
  for (const char* tag : {"Target", "ExplosiveBarrel", "GasTank"}) {
    shootAt(tag);
    untilContact();
    EXPECT_FALSE(bulletAlive()) << tag;
  }
}

TEST_F(PackBulletTest, PlayerIsWarnedAboutAndPassedThrough) {
  shootAt("Player");
  untilContact();
  EXPECT_NE(std::find(logLines_.begin(), logLines_.end(), BulletScript::kPlayerWarning), logLines_.end());
  EXPECT_TRUE(bulletAlive());
  const engine::Scene& s = *engine_.activeScene();
  // The warning alone would not let the bullet through; the physics world must also ignore this
  // pair of colliders.
  EXPECT_TRUE(world_.isCollisionIgnored(*s.findAny("Target")->getComponent<engine::Collider>(),
                                        *s.findAny("Bullet")->getComponent<engine::Collider>()));
  frames(8, kStep);
  ASSERT_TRUE(bulletAlive());
  // A bullet held up by the top face would stay near y = 0.03, so going below -0.1 proves that it
  // has entered the box.
  EXPECT_LT(s.findAny("Bullet")->position().y, -0.1f);  // sinking into the player's body
}

TEST_F(PackBulletTest, UntaggedContactRemovesAtOnceOrAfterTheRandomDelay) {
  shootAt("Untagged", [](engine::SceneObject&, BulletScript& b) { b.destroyOnImpact = true; });
  untilContact();
  EXPECT_FALSE(bulletAlive());

  shootAt("Untagged");  // the delay is 0.5 s here
  untilContact();
  EXPECT_TRUE(bulletAlive());
  // With the four frames before, that makes 12 frames or 0.375 s since loading, less than the 0.5
  // s delay whenever the contact came. The 16 frames after it make 28, and a contact as late as
  // frame 4 would be due by frame 20.
  frames(8, kStep);
  EXPECT_TRUE(bulletAlive());
  frames(16, kStep);
  EXPECT_FALSE(bulletAlive());
}

TEST_F(PackBulletTest, BulletGoesAtTheEndOfItsLifetime) {
  load("Sky", [](engine::Scene& s) {
    auto& bullet = s.createObject("Bullet").addComponent<BulletScript>();
    bullet.destroyAfter = 0.5f;
  });
  // A lifetime of 0.5 s is 16 frames of 1/32 s. Checking after 15 and 17 leaves one frame of slack
  // on either side. This bullet has no collider, so no contact can remove it first.
  frames(15, kStep);
  EXPECT_TRUE(bulletAlive());
  frames(2, kStep);
  EXPECT_FALSE(bulletAlive());
}

}  // namespace
}  // namespace game
