#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// The world matrix and rotation are kept between calls, and the local matrix while the local values
// stay; each must follow every write that moves the object in the world, its own or any ancestor's, and
// the engine's check holds them against the parent chain worked out afresh.
class WorldTransformTest : public testing::EngineFixture {
 protected:
  Scene& scene_ = load("Transforms", [](Scene& s) {
    SceneObject& root = s.createObject("Root");
    root.setLocalPosition({1.0f, 2.0f, 3.0f});
    SceneObject& middle = s.createObject("Middle", &root);
    middle.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& leaf = s.createObject("Leaf", &middle);
    leaf.setLocalPosition({0.0f, 0.0f, 5.0f});
    s.createObject("Other").setLocalPosition({-4.0f, 0.0f, 0.0f});
  });
  SceneObject& root_ = *scene_.findObject("Root");
  SceneObject& middle_ = *scene_.findObject("Middle");
  SceneObject& leaf_ = *scene_.findObject("Leaf");
  SceneObject& other_ = *scene_.findObject("Other");

  // The leaf's world matrix as its chain gives it now, from the local values alone.
  static Mat4 chained(const SceneObject& o) {
    const Mat4 local = glm::translate(Mat4(1.0f), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                       glm::scale(Mat4(1.0f), o.localScale());
    return o.parent() != nullptr ? chained(*o.parent()) * local : local;
  }
};

TEST_F(WorldTransformTest, FollowsEveryMoveOfTheObjectAndOfItsParents) {
  struct Move {
    const char* what;
    std::function<void()> apply;
  };
  const Move moves[] = {
      {"its own move",
       [this] {
         leaf_.setLocalPosition({1.0f, 0.0f, 2.0f});
       }},
      {"its own turn",
       [this] {
         leaf_.setLocalEulerAngles({0.0f, 0.0f, 20.0f});
       }},
      {"its own scale",
       [this] {
         leaf_.setLocalScale({1.0f, 3.0f, 1.0f});
       }},
      {"its parent's turn",
       [this] {
         middle_.setLocalEulerAngles({30.0f, 0.0f, 0.0f});
       }},
      {"the root's move",
       [this] {
         root_.setPosition({10.0f, 0.0f, 0.0f});
       }},
      {"the root's scale",
       [this] {
         root_.setLocalScale({2.0f, 2.0f, 2.0f});
       }},
      {"a world move of its own",
       [this] {
         leaf_.setPosition({0.0f, 7.0f, 0.0f});
       }},
      {"a new parent, keeping the world", [this] { leaf_.setParent(&other_); }},
      {"the new parent's move",
       [this] {
         other_.translate({0.0f, 0.0f, -3.0f});
       }},
      {"a new parent, keeping the local values", [this] { leaf_.setParent(&middle_, false); }},
      {"the old parent's move",
       [this] {
         other_.translate({5.0f, 0.0f, 0.0f});
       }},
      {"the root's turn",
       [this] {
         root_.rotate({0.0f, 0.0f, 45.0f});
       }},
  };
  for (const Move& move : moves) {
    // Asked before the move, so that there is a kept answer to go stale.
    (void)leaf_.localToWorld();
    (void)leaf_.rotation();
    (void)middle_.position();
    move.apply();
    EXPECT_EQ(leaf_.localToWorld(), chained(leaf_)) << move.what;
    EXPECT_EQ(leaf_.position(), Vec3(chained(leaf_)[3])) << move.what;
    EXPECT_EQ(middle_.localToWorld(), chained(middle_)) << move.what;
    EXPECT_NO_THROW(frames(1)) << move.what;  // the engine's check at the end of the frame
  }
}

TEST_F(WorldTransformTest, ACopyStandsWhereItsSourceSaysNotWhereItWasMade) {
  (void)leaf_.localToWorld();
  SceneObject& copy = scene_.instantiate(middle_, &other_);
  SceneObject& copiedLeaf = *copy.findChild("Leaf");
  EXPECT_EQ(copiedLeaf.localToWorld(), chained(copiedLeaf));
  EXPECT_EQ(copy.rotation(), other_.rotation() * middle_.localRotation());
  EXPECT_NO_THROW(frames(1));
}

}  // namespace
}  // namespace engine
