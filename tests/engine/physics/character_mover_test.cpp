#include "engine/physics/character_mover.h"

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine {
namespace {

class HitLog : public ComponentOf<HitLog>, public MoverHitReceiver {
 public:
  void onMoverHit(const MoverHit& hit) override {
    if (hit.collider) names.push_back(hit.collider->object().name());
  }
  std::vector<std::string> names;
};

// A 40 x 1 x 40 floor with its top at y = 0 and a mover standing on it at the origin; each test adds
// what it walks into.
class CharacterMoverTest : public testing::PhysicsFixture {
 protected:
  static constexpr float kSpeed = 4.0f;  // units per second
  static constexpr float kFall = 0.05f;  // units per frame pressed down, as gravity would

  void build(const std::function<void(Scene&)>& more) {
    load("Walk", [more](Scene& s) {
      box(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
      SceneObject& walker = s.createObject("Walker");
      walker.addComponent<CharacterMover>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
      walker.addComponent<HitLog>();
      more(s);
    });
    mover_ = engine_.activeScene()->findObject("Walker")->getComponent<CharacterMover>();
  }
  // Walks along `direction` for `count` frames, pressed down as by gravity.
  void walk(Vec3 direction, int count) {
    for (int i = 0; i < count; ++i) {
      frames(1);
      mover_->move(glm::normalize(direction) * kSpeed * kFrame - kUp * kFall);
    }
  }
  Vec3 feet() const { return mover_->object().position(); }
  CharacterMover* mover_ = nullptr;
};

TEST_F(CharacterMoverTest, WalksOnTheGroundAndIsGrounded) {
  build([](Scene&) {});
  EXPECT_FALSE(mover_->isGrounded());
  walk(kForward, 64);
  EXPECT_NEAR(feet().z, kSpeed, 0.05f);
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);
  EXPECT_TRUE(mover_->isGrounded());
  EXPECT_TRUE(has(mover_->collisionFlags(), MoveFlags::Below));
  EXPECT_NEAR(mover_->velocity().z, kSpeed, 0.05f);
  EXPECT_NEAR(mover_->velocity().y, 0.0f, 0.05f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWallAndReportsTheHit) {
  build([](Scene& s) { box(s, "Wall", {2, 1.5f, 0}, {1, 3, 40}); });
  walk(kForward + kRight, 64);
  EXPECT_NEAR(feet().x, 1.5f - 0.4f, 0.05f);  // against the wall's face, a radius away
  EXPECT_GT(feet().z, 2.5f);                  // the push along the wall carried on
  EXPECT_TRUE(has(mover_->collisionFlags(), MoveFlags::Sides));
  EXPECT_TRUE(mover_->isGrounded());
  const auto& names = mover_->object().getComponent<HitLog>()->names;
  EXPECT_NE(std::find(names.begin(), names.end(), "Wall"), names.end());
  ASSERT_FALSE(mover_->lastHits().empty());
  EXPECT_NEAR(glm::length(mover_->lastHits().front().moveDirection), 1.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, ClimbsAStepNoHigherThanItsStepOffset) {
  struct Row {
    float stepHeight;
    bool climbs;
  };
  for (const Row row : {Row{0.25f, true}, Row{0.5f, false}}) {
    SCOPED_TRACE(row.stepHeight);
    build([&](Scene& s) { box(s, "Step", {0, row.stepHeight * 0.5f, 4}, {4, row.stepHeight, 4}); });
    walk(kForward, 64);
    if (row.climbs) {
      EXPECT_NEAR(feet().y, row.stepHeight, 0.03f);
      EXPECT_NEAR(feet().z, kSpeed, 0.1f);
    } else {
      EXPECT_NEAR(feet().y, 0.0f, 0.03f);
      EXPECT_NEAR(feet().z, 2.0f - 0.4f, 0.05f);
    }
    EXPECT_TRUE(mover_->isGrounded());
  }
}

TEST_F(CharacterMoverTest, WalksUpGentleSlopesButNotSteepOnes) {
  struct Row {
    float degrees;
    bool climbs;
  };
  for (const Row row : {Row{20.0f, true}, Row{60.0f, false}}) {
    SCOPED_TRACE(row.degrees);
    build([&](Scene& s) {
      // A long ramp rising along +z from z = 1.
      SceneObject& ramp = box(s, "Ramp", Vec3(0.0f), {4, 0.2f, 20});
      const float a = glm::radians(row.degrees);
      ramp.setEulerAngles({-row.degrees, 0, 0});
      ramp.setPosition(Vec3(0, 10 * std::sin(a), 1 + 10 * std::cos(a)) +
                       Vec3(0, -0.1f * std::cos(a), 0.1f * std::sin(a)));
    });
    walk(kForward, 64);
    if (row.climbs)
      EXPECT_GT(feet().y, 0.5f);
    else
      EXPECT_LT(feet().y, 0.35f);
  }
}

TEST_F(CharacterMoverTest, FollowsTheGroundDownAStepAndPushesOutOfOverlaps) {
  build([](Scene& s) { box(s, "Ledge", {0, 0.1f, -2}, {4, 0.2f, 4}); });
  mover_->object().setPosition({0, 0.2f, -2});
  walk(kForward, 4);
  ASSERT_TRUE(mover_->isGrounded());
  // Off the ledge at 0.2 the mover is down on the floor at once, pressed down or not, never airborne.
  for (int i = 0; i < 40; ++i) {
    frames(1);
    mover_->move(kForward * kSpeed * kFrame);
    ASSERT_TRUE(mover_->isGrounded()) << "frame " << i << " at z " << feet().z;
  }
  EXPECT_NEAR(feet().y, 0.0f, 0.03f);

  mover_->object().setPosition({0, -0.3f, 3});  // sunk into the floor
  EXPECT_TRUE(mover_->pushOutOfOverlaps());
  EXPECT_GT(feet().y, -0.02f);
}

}  // namespace
}  // namespace engine
