#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

// A 10 x 1 x 10 floor whose top is at y = 0.
class PhysicsWorldTest : public testing::PhysicsFixture {
 protected:
  Scene& withFloor(const std::function<void(Scene&)>& more) {
    return load("World", [more](Scene& s) {
      box(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
      more(s);
    });
  }
  Rigidbody& bodyOf(const char* name) {
    return *engine_.activeScene()->findObject(name)->getComponent<Rigidbody>();
  }
  Vec3 at(const char* name) { return engine_.activeScene()->findObject(name)->position(); }
};

TEST_F(PhysicsWorldTest, ABodyFallsUnderGravityAndComesToRestOnABox) {
  withFloor([](Scene& s) { ball(s, "Ball", {0, 3, 0}, 0.5f); });
  frames(8, kStepFrame);  // 0.25 s: 12 steps of free fall
  const float fallen = 3.0f - at("Ball").y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.24f * 0.24f, 0.05f);
  EXPECT_LT(bodyOf("Ball").velocity().y, -2.0f);
  frames(64, kStepFrame);
  EXPECT_NEAR(at("Ball").y, 0.5f, 0.02f);
  EXPECT_NEAR(bodyOf("Ball").velocity().y, 0.0f, 0.05f);
}

// Gravity turned off, on and off again in flight: the body floats, falls, then keeps the speed it had.
TEST_F(PhysicsWorldTest, GravityTurnedOnAndOffInFlightActsFromTheNextStep) {
  withFloor([](Scene& s) {
    ball(s, "Ball", {0, 5, 0}, 0.5f).getComponent<Rigidbody>()->setUseGravity(false);
  });
  frames(4, kStepFrame);
  EXPECT_EQ(bodyOf("Ball").velocity().y, 0.0f);
  bodyOf("Ball").setUseGravity(true);
  frames(4, kStepFrame);
  const float falling = bodyOf("Ball").velocity().y;
  EXPECT_LT(falling, -0.5f);
  bodyOf("Ball").setUseGravity(false);
  frames(4, kStepFrame);
  EXPECT_NEAR(bodyOf("Ball").velocity().y, falling, 1e-3f);
}

TEST_F(PhysicsWorldTest, ATransformWriteTeleportsABodyWithoutSweepingThroughWhatIsBetween) {
  withFloor([](Scene& s) {
    box(s, "Wall", {0, 1, 2}, {10, 2, 0.2f});
    SceneObject& o = ball(s, "Ball", {0, 0.5f, 0}, 0.5f);
    o.getComponent<Rigidbody>()->setUseGravity(false);
  });
  frames(2, kStepFrame);
  engine_.activeScene()->findObject("Ball")->setPosition({0, 0.5f, 4});
  frames(1, kStepFrame);
  EXPECT_NEAR(at("Ball").z, 4.0f, 1e-3f);
  EXPECT_NEAR(bodyOf("Ball").velocity().z, 0.0f, 1e-3f);
  // Queries see the body where it was put.
  EXPECT_EQ(world_.raycast(Ray{{0, 0.5f, 10}, -kForward})->object()->name(), "Ball");
}

TEST_F(PhysicsWorldTest, IgnoredPairsAndLayersThatDoNotCollidePassThrough) {
  struct Row {
    const char* label;
    bool ignorePair;
    bool splitLayers;
    bool fallsThrough;
  };
  const std::vector<Row> rows = {
      {"colliding", false, false, false},
      {"ignored pair", true, false, true},
      {"layers apart", false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    world_.layers().setCollides(0, 8, !row.splitLayers);
    withFloor([&](Scene& s) {
      SceneObject& o = ball(s, "Ball", {0, 1, 0}, 0.5f);
      o.setLayer(8);
    });
    if (row.ignorePair) {
      world_.ignoreCollision(*engine_.activeScene()->findObject("Floor")->getComponent<Collider>(),
                             *engine_.activeScene()->findObject("Ball")->getComponent<Collider>());
    }
    frames(32, kStepFrame);
    EXPECT_EQ(at("Ball").y < -1.0f, row.fallsThrough);
  }
}

TEST_F(PhysicsWorldTest, ImpulsesChangeVelocityAtOnceAndForcesActOverOneStep) {
  withFloor([](Scene& s) {
    for (const char* name : {"Pushed", "Kicked", "Blasted", "Frozen"}) {
      SceneObject& o = ball(s, name, {0, 5, 0}, 0.25f, 2.0f);
      o.getComponent<Rigidbody>()->setUseGravity(false);
    }
    s.findAny("Pushed")->setPosition({-3, 5, 0});
    s.findAny("Kicked")->setPosition({3, 5, 0});
    s.findAny("Blasted")->setPosition({0, 5, 3});
    s.findAny("Frozen")->setPosition({0, 5, -3});
    s.findAny("Frozen")->getComponent<Rigidbody>()->setConstraints(Freeze::PositionX | Freeze::Rotation);
  });
  bodyOf("Pushed").addForce({100, 0, 0});                    // 100 N on 2 kg for 0.02 s
  bodyOf("Kicked").addForce({4, 0, 0}, ForceMode::Impulse);  // 4 N s on 2 kg
  bodyOf("Blasted").addExplosionForce(10.0f, {0, 5, 1}, 4.0f, 0.0f, ForceMode::Impulse);
  bodyOf("Frozen").setVelocity({5, 0, 1});
  frames(1, kStepFrame);
  EXPECT_NEAR(bodyOf("Pushed").velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(bodyOf("Kicked").velocity().x, 2.0f, 1e-3f);
  // Two units from the blast of radius 4: half of 10 N s, away from it.
  EXPECT_NEAR(bodyOf("Blasted").velocity().z, 2.5f, 1e-3f);
  EXPECT_NEAR(bodyOf("Frozen").velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(bodyOf("Frozen").velocity().z, 1.0f, 1e-3f);
  frames(1, kStepFrame);  // the force was spent in its step
  EXPECT_NEAR(bodyOf("Pushed").velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(at("Frozen").x, 0.0f, 1e-6f);
}

TEST_F(PhysicsWorldTest, TheInertiaComesFromTheCollidersAndATorqueTurnsTheBodyByIt) {
  withFloor([](Scene& s) {
    SceneObject& spun = box(s, "Spun", {0, 5, 0}, {1, 1, 1});
    auto& body = spun.addComponent<Rigidbody>();
    body.setMass(2.0f);
    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
  });
  EXPECT_EQ(bodyOf("Spun").inertia(), Vec3(0.0f)) << "nothing is known before the first step";
  frames(1, kStepFrame);
  // A solid cube of side 1 and 2 kg: 2 / 12 * (1 + 1) about each axis.
  const Vec3 inertia = bodyOf("Spun").inertia();
  EXPECT_NEAR(inertia.x, 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(inertia.y, 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(inertia.z, 1.0f / 3.0f, 1e-4f);
  bodyOf("Spun").addTorque({0, 1, 0});  // 1 N m for one 0.02 s step
  frames(1, kStepFrame);
  EXPECT_NEAR(bodyOf("Spun").angularVelocity().y, 0.02f / inertia.y, 1e-4f);
}

// A step writes a moving body's pose back to its object; a rotation the body still has is not written
// again while nothing has turned the object since. Whatever turned it in between is written over with
// the body's rotation as before, even a quaternion that turns it the same way with the other sign.
TEST_F(PhysicsWorldTest, AStepWritesBackTheBodysRotationOverWhateverTurnedTheObjectSince) {
  struct Case {
    const char* what;
    Vec3 spin;
    std::function<void(SceneObject&)> between;  // after the fourth frame
  };
  const Quat start = quatFromEuler({0, 30, 0});
  const std::vector<Case> cases = {
      {"flying straight", Vec3(0.0f), [](SceneObject&) {}},
      {"turned by hand", Vec3(0.0f),
       [](SceneObject& o) {
         o.setRotation(quatFromEuler({0, 90, 0}));
       }},
      {"its quaternion negated", Vec3(0.0f), [](SceneObject& o) { o.setRotation(-o.rotation()); }},
      {"its parent turned", Vec3(0.0f),
       [](SceneObject& o) {
         o.parent()->setRotation(quatFromEuler({0, 0, 45}));
       }},
      {"spinning", Vec3(0, 2, 0), [](SceneObject&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load("World", [&](Scene& s) {
      SceneObject& holder = s.createObject("Holder");
      SceneObject& round = ball(s, "Round", {0, 5, 0}, 0.1f);
      round.setParent(&holder, true);
      round.setRotation(start);
      Rigidbody& body = *round.getComponent<Rigidbody>();
      body.setUseGravity(false);
      body.setAngularDrag(0.0f);
      body.setVelocity({0, 0, 4});
      body.setAngularVelocity(c.spin);
    });
    SceneObject& round = *engine_.activeScene()->findObject("Round");
    frames(4, kStepFrame);
    const Quat written = round.rotation();
    c.between(round);
    const Quat turned = round.rotation();
    frames(4, kStepFrame);
    const Quat after = round.rotation();
    if (c.spin != Vec3(0.0f)) {
      // 2 rad/s about y over the 0.125 s: the rotation is the body's, turning on.
      EXPECT_NEAR(glm::angle(after * glm::inverse(turned)), 0.25f, 0.02f);
    } else if (std::string(c.what) == "its quaternion negated") {
      // The body turns as it did: its rotation, with the sign it gives, is written over the hand's.
      EXPECT_GT(glm::dot(after, written), 0.9999f);
    } else {
      EXPECT_LT(glm::angle(after * glm::inverse(turned)), 1e-3f);
    }
    // Twelve 0.02 s steps at 4 m/s: the position is written every step.
    EXPECT_NEAR(round.position().z, 0.96f, 1e-4f);
  }
}

TEST_F(PhysicsWorldTest, KinematicAndSleepingBodiesStayPutUntilMovedOrWoken) {
  withFloor([](Scene& s) {
    ball(s, "Kinematic", {-2, 3, 0}, 0.5f).getComponent<Rigidbody>()->setKinematic(true);
    ball(s, "Sleeper", {2, 3, 0}, 0.5f);
  });
  bodyOf("Sleeper").sleep();
  frames(16, kStepFrame);
  EXPECT_NEAR(at("Kinematic").y, 3.0f, 1e-6f);
  EXPECT_NEAR(at("Sleeper").y, 3.0f, 1e-6f);
  EXPECT_TRUE(bodyOf("Sleeper").isSleeping());
  bodyOf("Sleeper").wakeUp();
  engine_.activeScene()->findObject("Kinematic")->setPosition({-2, 1, 0});
  frames(32, kStepFrame);
  EXPECT_NEAR(at("Kinematic").y, 1.0f, 1e-6f);
  EXPECT_NEAR(at("Sleeper").y, 0.5f, 0.02f);
}

// Bullet refreshes the bounds only of what its step moves: static geometry and a sleeping body that have
// rested for many steps, then moved by their objects, are met where they were put, by a body falling on
// them and by queries, and no longer where they were.
TEST_F(PhysicsWorldTest, WhatRestedAndIsThenMovedIsMetWhereItWasPut) {
  withFloor([](Scene& s) {
    box(s, "Ledge", {3, 1, 0}, {2, 0.2f, 2});
    ball(s, "Sleeper", {-3, 3, 3}, 0.5f);
  });
  bodyOf("Sleeper").sleep();
  frames(64, kStepFrame);
  engine_.activeScene()->findObject("Ledge")->setPosition({-3, 1, 0});
  engine_.activeScene()->findObject("Sleeper")->setPosition({3, 3, 3});
  engine_.activeScene()->findObject("Sleeper")->getComponent<Rigidbody>()->sleep();
  SceneObject& dropped = ball(*engine_.activeScene(), "Dropped", {-3, 3, 0}, 0.5f);
  frames(64, kStepFrame);
  EXPECT_NEAR(dropped.position().y, 1.6f, 0.03f) << "resting on the ledge at its new place";
  const struct {
    Vec3 from;
    const char* hit;
  } rays[] = {
      {{-3.8f, 10, 0.8f}, "Ledge"}, {{3, 10, 0}, "Floor"}, {{3, 10, 3}, "Sleeper"}, {{-3, 10, 3}, "Floor"}};
  for (const auto& ray : rays) {
    const std::optional<RaycastHit> hit = world_.raycast(Ray{ray.from, -kUp});
    ASSERT_TRUE(hit.has_value()) << ray.hit;
    EXPECT_EQ(hit->object()->name(), ray.hit) << ray.from.x << ", " << ray.from.z;
  }
}

// A collider takes its object's scale through every parent, whatever changes it: the parent's scale, the
// object's own, a new parent.
TEST_F(PhysicsWorldTest, AColliderGrowsAndShrinksWithItsObjectsScaleThroughItsParents) {
  Scene& scene = load("Scaled", [](Scene& s) {
    SceneObject& holder = s.createObject("Holder");
    box(s, "Crate", Vec3(0.0f), Vec3(1.0f)).setParent(&holder, false);
    s.createObject("Big").setLocalScale(Vec3(4.0f));
  });
  SceneObject& crate = *scene.findObject("Crate");
  auto topAt = [this] {
    frames(1, kStepFrame);
    const std::optional<RaycastHit> hit = world_.raycast(Ray{{0, 10, 0}, -kUp});
    return hit.has_value() ? hit->point.y : -1.0f;
  };
  EXPECT_NEAR(topAt(), 0.5f, 1e-4f);
  scene.findObject("Holder")->setLocalScale(Vec3(2.0f));
  EXPECT_NEAR(topAt(), 1.0f, 1e-4f) << "the parent's scale";
  crate.setLocalScale(Vec3(0.5f));
  EXPECT_NEAR(topAt(), 0.5f, 1e-4f) << "its own";
  crate.setParent(scene.findObject("Big"), false);
  EXPECT_NEAR(topAt(), 1.0f, 1e-4f) << "a new parent's";
  EXPECT_NEAR(topAt(), 1.0f, 1e-4f) << "and kept while nothing changes";
}

TEST_F(PhysicsWorldTest, CollidersOnChildrenMoveWithTheirBodyAndDisablingTheBodyLeavesThemStatic) {
  withFloor([](Scene& s) {
    SceneObject& root = s.createObject("Root");
    root.setPosition({0, 3, 0});
    root.addComponent<Rigidbody>();
    SceneObject& foot = s.createObject("Foot", &root);
    foot.setLocalPosition({0, -1, 0});
    foot.addComponent<SphereCollider>(0.5f);
  });
  frames(64, kStepFrame);
  EXPECT_NEAR(at("Root").y, 1.5f, 0.03f);
  bodyOf("Root").setEnabled(false);
  engine_.activeScene()->findObject("Root")->setPosition({0, 5, 0});
  frames(8, kStepFrame);
  EXPECT_NEAR(at("Root").y, 5.0f, 1e-6f);
  EXPECT_EQ(world_.raycast(Ray{{0, 10, 0}, -kUp})->object()->name(), "Foot");
  EXPECT_NEAR(world_.raycast(Ray{{0, 10, 0}, -kUp})->point.y, 4.5f, 1e-3f);
}

// Runs what it is given in its first frame step, in the middle of a frame.
struct MidFrame : ComponentOf<MidFrame> {
  explicit MidFrame(std::function<void()> act) : act_(std::move(act)) {}
  void onFrame() override {
    if (act_) std::exchange(act_, nullptr)();
  }
  std::function<void()> act_;
};

// A collider belongs to the nearest enabled body above it, whatever moved it there or took the body
// away: moved off its body to the root or to another, its body switched off and on, it or its body
// destroyed in the middle of a frame. Where it ends up is told by moving the bodies afterwards, one and
// then the other: a collider goes with the body that carries it, and only with that one.
TEST_F(PhysicsWorldTest, AColliderMovesWithTheBodyItBelongsToNowWhateverMovedIt) {
  struct Objects {
    SceneObject* cart;
    SceneObject* part;
    SceneObject* other;
    SceneObject* holder;
    Rigidbody* cartBody;
  };
  struct Row {
    const char* label;
    std::function<void(const Objects&)> change;
    std::function<void(const Objects&)> midFrame;  // or none
    const char* ends;  // where the part stands once the cart has moved 20, then once the other body has
  };
  constexpr const char* kWithCart = "at 20 with Cart, then at 20 with Cart";
  constexpr const char* kLeftBehind = "at 0 with nothing, then at 0 with nothing";
  constexpr const char* kWithOther = "at 0 with Other, then at 40 with Other";
  constexpr const char* kGone = "gone, then gone";
  const std::vector<Row> rows = {
      {"moved to the root", [](const Objects& o) { o.part->setParent(nullptr); }, nullptr, kLeftBehind},
      {"moved to another body", [](const Objects& o) { o.part->setParent(o.other); }, nullptr, kWithOther},
      {"moved under a plain object", [](const Objects& o) { o.part->setParent(o.holder); }, nullptr,
       kLeftBehind},
      {"moved to the root and back",
       [](const Objects& o) {
         o.part->setParent(nullptr);
         o.part->setParent(o.cart);
       },
       nullptr, kWithCart},
      {"its body disabled", [](const Objects& o) { o.cartBody->setEnabled(false); }, nullptr,
       "at 20 with nothing, then at 20 with nothing"},
      {"its body disabled and enabled again",
       [](const Objects& o) {
         o.cartBody->setEnabled(false);
         o.cartBody->setEnabled(true);
       },
       nullptr, kWithCart},
      {"its body's object switched off and on",
       [](const Objects& o) {
         o.cart->setActive(false);
         o.cart->setActive(true);
       },
       nullptr, kWithCart},
      {"moved to another body while its own is disabled",
       [](const Objects& o) {
         o.cartBody->setEnabled(false);
         o.part->setParent(o.other);
       },
       nullptr, kWithOther},
      {"moved to the root while its body is disabled, the body enabled again",
       [](const Objects& o) {
         o.cartBody->setEnabled(false);
         o.part->setParent(nullptr);
         o.cartBody->setEnabled(true);
       },
       nullptr, kLeftBehind},
      {"destroyed in the middle of a frame", nullptr,
       [](const Objects& o) { o.part->scene().destroy(*o.part); }, kGone},
      {"moved to the root in the middle of a frame, its body then destroyed", nullptr,
       [](const Objects& o) {
         o.part->setParent(nullptr);
         o.cart->scene().destroy(*o.cart);
       },
       kLeftBehind},
      {"moved to another body in the middle of a frame, that body then destroyed", nullptr,
       [](const Objects& o) {
         o.part->setParent(o.other);
         o.other->scene().destroy(*o.other);
       },
       kGone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Objects o{};
    Scene& scene = load("Carts", [&](Scene& s) {
      // Two kinematic bodies, each with a small collider of its own; the cart carries the part 2 ahead.
      o.cart = &s.createObject("Cart");
      o.cart->addComponent<SphereCollider>(0.2f);
      o.cartBody = &o.cart->addComponent<Rigidbody>();
      o.cartBody->setKinematic(true);
      o.part = &s.createObject("Part", o.cart);
      o.part->setLocalPosition({0, 0, 2});
      o.part->addComponent<BoxCollider>(Vec3(1.0f));
      o.other = &s.createObject("Other");
      o.other->setPosition({10, 0, 0});
      o.other->addComponent<SphereCollider>(0.2f);
      o.other->addComponent<Rigidbody>().setKinematic(true);
      o.holder = &s.createObject("Holder");
      if (row.midFrame) s.createObject("Act").addComponent<MidFrame>([&] { row.midFrame(o); });
    });
    frames(2, kStepFrame);
    if (row.change) row.change(o);
    frames(2, kStepFrame);
    auto moved = [&](const char* name, Vec3 to) {
      if (SceneObject* body = scene.findObject(name)) body->setPosition(to);
      frames(2, kStepFrame);
      for (float x : {0.0f, 20.0f, 40.0f}) {
        const std::optional<RaycastHit> hit = world_.raycast(Ray{{x, 10, 2}, -kUp});
        if (!hit || hit->object() == nullptr || hit->object()->name() != "Part") continue;
        const Rigidbody* carrier = hit->rigidbody.get();
        return fmt::format("at {} with {}", x, carrier != nullptr ? carrier->object().name() : "nothing");
      }
      return std::string("gone");
    };
    const std::string first = moved("Cart", {20, 0, 0});
    EXPECT_EQ(first + ", then " + moved("Other", {50, 0, 0}), row.ends);
  }
}

struct ContactCount : ComponentOf<ContactCount> {
  explicit ContactCount(int* n, int* triggers = nullptr) : n_(n), triggers_(triggers) {}
  void onContactEnter(const Collision& /*c*/) override { ++*n_; }
  void onTriggerEnter(Collider& /*other*/) override {
    if (triggers_ != nullptr) ++*triggers_;
  }
  int* n_;
  int* triggers_;
};

// A round fired at 400 units a second moves 8 units a step: only a continuous one stops at a 0.8 unit
// thick post, and the post hears of it; what it may not touch it still passes. A trigger it passes
// hears it go by once, even though the round is never inside it at the end of a step.
TEST_F(PhysicsWorldTest, AContinuousBodyStopsAtAThinColliderItWouldStepThrough) {
  struct Row {
    const char* label;
    bool continuous;
    bool ignorePair;
    bool trigger;
    bool hits;
    int triggerEnters = 0;
  };
  const std::vector<Row> rows = {
      {"discrete", false, false, false, false},
      {"continuous", true, false, false, true},
      {"continuous, ignored pair", true, true, false, false},
      {"continuous, through a trigger", true, false, true, false, 1},
      {"discrete, through a trigger", false, false, true, false, 0},
      {"continuous, through an ignored trigger", true, true, true, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    int contacts = 0;
    int triggerEnters = 0;
    load("Range", [&](Scene& s) {
      SceneObject& post = s.createObject("Post");
      post.addComponent<Rigidbody>().setKinematic(true);
      post.addComponent<CapsuleCollider>(0.4f, 1.8f).setTrigger(row.trigger);
      post.addComponent<ContactCount>(&contacts, &triggerEnters);
      SceneObject& round = ball(s, "Round", {0, 0, -10.0f}, 0.03f, 0.02f);
      auto& body = *round.getComponent<Rigidbody>();
      body.setUseGravity(false);
      body.setContinuous(row.continuous);
      body.setVelocity({0, 0, 400.0f});
      if (row.ignorePair) {
        world_.ignoreCollision(*round.getComponent<Collider>(), *post.getComponent<Collider>());
      }
    });
    frames(8, kStepFrame);
    EXPECT_EQ(contacts, row.hits ? 1 : 0);
    EXPECT_EQ(triggerEnters, row.triggerEnters);
    if (row.hits) {
      EXPECT_LT(at("Round").z, 0.0f) << "stopped at the post's face";
    } else {
      EXPECT_GT(at("Round").z, 50.0f);
    }
  }
}

// A round's bounds in the broadphase reach ahead of it: what it passes close by, within that reach but
// never touched, hears nothing, and what it flies into hears of it only once it is there.
TEST_F(PhysicsWorldTest, ASlowRoundMeetsOnlyWhatItTouchesAndWhenItTouchesIt) {
  constexpr float kRadius = 0.12f;
  constexpr float kSpeed = 4.0f;
  struct Row {
    const char* label;
    float sideGap;  // between the round's side and the block's, across its path
    bool trigger;
    bool meets;
  };
  const std::vector<Row> rows = {
      {"a block alongside", 0.06f, false, false},
      {"a trigger alongside", 0.06f, true, false},
      {"a block ahead", -kRadius, false, true},
      {"a trigger ahead", -kRadius, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    int contacts = 0;
    int triggerEnters = 0;
    load("Range", [&](Scene& s) {
      // A 1 x 1 x 1 block whose near face is at z = 0, to the round's right by the gap.
      SceneObject& block = s.createObject("Block");
      block.setPosition({kRadius + row.sideGap + 0.5f, 0, 0.5f});
      block.addComponent<BoxCollider>(Vec3(1.0f)).setTrigger(row.trigger);
      block.addComponent<ContactCount>(&contacts, &triggerEnters);
      SceneObject& round = ball(s, "Round", {0, 0, -1.0f}, kRadius, 0.05f);
      auto& body = *round.getComponent<Rigidbody>();
      body.setUseGravity(false);
      body.setVelocity({0, 0, kSpeed});
    });
    float frontWhenMet = 0.0f;
    for (int step = 0; step < 40 && contacts + triggerEnters == 0; ++step) {
      frames(1, kStepFrame);
      frontWhenMet = at("Round").z + kRadius;
    }
    EXPECT_EQ(contacts + triggerEnters > 0, row.meets);
    if (row.meets) {
      // Met in the frame that brought it to the face (a frame's travel short of it at most, where it
      // bounced back), not while only its bounds' reach was there.
      EXPECT_GT(frontWhenMet, -(kSpeed * kStepFrame + 0.04f));
    }
  }
}

}  // namespace
}  // namespace engine
