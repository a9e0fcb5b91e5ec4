/*
 * Checks a highly configurable projectile one option at a time. Each table row adjusts a freshly
 * built projectile, gives it a number of hand-made contacts, steps some frames and then runs its
 * own check on the projectile or the scene. A second test calls the setters directly, without
 * stepping frames after the projectile is built.
 */
#include "game/player/weapons/custom_projectiles.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/install.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// The helpers are public because the row checks receive the fixture as a CustomProjectilesTest&. A
// test body is a derived class, and C++ does not let it use protected members through a reference
// to its base.
class CustomProjectilesTest : public engine::testing::EngineFixture {
 public:
  CustomProjectilesTest() { engine::installPhysics(engine_); }
  const std::vector<std::string>& lines() const { return logLines_; }

  // An activated projectile floating in an empty world, with `setUp` applied before its first step.
  CustomProjectiles& fire(const std::function<void(CustomProjectiles&, engine::Scene&)>& setUp) {
    CustomProjectiles* made = nullptr;
    load("Air", [&](engine::Scene& scene) {
      engine::SceneObject& shot = scene.createObject("Shot");
      shot.addComponent<engine::SphereCollider>(0.1f);
      shot.addComponent<engine::Rigidbody>();
      auto& p = shot.addComponent<CustomProjectiles>();
      p.activated = true;
      // Ten contacts and ten seconds lie far beyond what the rows use, so neither limit sets off
      // an explosion unless a row lowers it. The row's setUp runs after these lines and can
      // therefore override them.
      p.maxCollisions = 10;
      p.maxLifetime = 10.0f;
      setUp(p, scene);
      made = &p;
    });
    return *made;
  }
  void touch(CustomProjectiles& p, const char* tag = "Untagged") {
    engine::SceneObject& wall = engine_.activeScene()->createObject("Wall");
    wall.setTag(tag);
    engine::Collision contact;
    contact.collider =
        engine::Handle<engine::Collider>(&wall.addComponent<engine::BoxCollider>(engine::Vec3(1.0f)));
    p.onContactEnter(contact);
  }
  // Looks at root objects only, and an object placed in the scene as a source for copies is
  // counted along with the copies.
  int count(const char* name) {
    int n = 0;
    for (const auto& root : engine_.activeScene()->roots()) n += root->name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(CustomProjectilesTest, Options) {
  struct Row {
    const char* what;
    std::function<void(CustomProjectiles&, engine::Scene&)> setUp;
    int touches;
    const char* touchTag;
    int frames;
    std::function<void(CustomProjectiles&, CustomProjectilesTest&)> check;
  };
  const std::vector<Row> rows = {
      {"maxCollisions 0 explodes in its first frame", [](auto& p, auto&) { p.maxCollisions = 0; }, 0,
       "Untagged", 1, [](auto& p, auto&) { EXPECT_TRUE(p.alreadyExploded); }},
      {"counted contacts reach maxCollisions", [](auto& p, auto&) { p.maxCollisions = 2; }, 2, "Untagged", 1,
       [](auto& p, auto&) {
         // Two contacts against a limit of 2: reaching the limit is enough, it need not be passed.
         // The same rule makes a limit of 0 explode with no contact.
         EXPECT_EQ(p.collisions, 2);
         EXPECT_TRUE(p.alreadyExploded);
       }},
      {"an Enemy contact explodes on touch", [](auto&, auto&) {}, 1, "Enemy", 0,
       [](auto& p, auto&) { EXPECT_TRUE(p.alreadyExploded); }},
      {"sticking: the first contact only sticks", [](auto& p, auto&) { p.stickToObjects = true; }, 1, "Enemy",
       0,
       [](auto& p, auto&) {
         // The tag is "Enemy", which explodes on touch in the row above, so this shows that
         // sticking takes precedence and that the sticking contact is left out of the count.
         EXPECT_TRUE(p.sticking);
         EXPECT_EQ(p.collisions, 0);
         EXPECT_FALSE(p.alreadyExploded);
       }},
      {"sb_amount 5 throws 3 second bullets",
       [](auto& p, auto& scene) {
         p.maxCollisions = 0;
         p.sb_amount = 5;
         // The piece is itself a scene root, so the expected total is 1 for the source plus 3
         // thrown, not 5.
         p.secondBullet = scene.createObject("Piece").handle();
       },
       0, "Untagged", 1, [](auto&, auto& t) { EXPECT_EQ(t.count("Piece"), 1 + 3); }},
      {"vanish with no pause and no repeat never hides",
       [](auto& p, auto&) { p.timeBeforeVanish = 1.0f / 64.0f; }, 0, "Untagged", 2,
       [](auto& p, auto&) {
         EXPECT_FALSE(p.isVanished);
         // The exact comparison works because 1/64 is a binary fraction, with no rounding left
         // over after the frames.
         EXPECT_EQ(p.timeBeforeVanish, 0.0f);
       }},
      {"custom gravity switches body gravity off",
       [](auto& p, auto&) {
         p.useGravity = true;
         // With both switches on, custom gravity wins and the body must not fall by its own
         // gravity as well.
         p.useCustomGravity = true;
       },
       0, "Untagged", 1, [](auto& p, auto&) { EXPECT_FALSE(p.rb->useGravity()); }},
      {"explodes once however often asked", [](auto& p, auto&) { p.maxCollisions = 0; }, 0, "Untagged", 3,
       [](auto&, auto& t) {
         // The limit of 0 stays met in all three frames, so a second explosion would show up as
         // another "Explode" line.
         int explodes = 0;
         for (const auto& line : t.lines()) explodes += line == "Explode" ? 1 : 0;
         EXPECT_EQ(explodes, 1);
       }},
  };
  for (const Row& row : rows) {
    // Log lines from earlier rows would otherwise be added to the "Explode" count.
    logLines_.clear();
    CustomProjectiles& p = fire(row.setUp);
    for (int i = 0; i < row.touches; ++i) touch(p, row.touchTag);
    frames(row.frames);
    row.check(p, *this);
    // The checks carry no row text, so the row is named here; the first name printed belongs to
    // the row that failed.
    if (::testing::Test::HasFailure()) ADD_FAILURE() << row.what;
  }
}

TEST_F(CustomProjectilesTest, SettersRoundAndGravityNeedsExactlyOne) {
  CustomProjectiles& p = fire([](auto&, auto&) {});
  p.SetGravity(1.0f);
  EXPECT_TRUE(p.useGravity);
  p.SetGravity(0.999f);
  EXPECT_FALSE(p.useGravity);
  // The result must be 2, so rounding halves upward, as std::round does, would fail here.
  p.SetMaxCollisions(2.5f);
  EXPECT_EQ(p.maxCollisions, 2);
}

}  // namespace
}  // namespace game
