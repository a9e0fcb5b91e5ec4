#include "engine/render/sight.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A camera at the origin looking down +z at a target box 10 units ahead; each case adds what stands
// round it.
class SightTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    scene_ = &load("Sight", [](Scene&) {});
    SceneObject& eye = scene_->createObject("Eye");
    eye.setTag(kMainCameraTag);
    camera_ = &eye.addComponent<Camera>();
    target_ = &shape("Target", {0.0f, 0.0f, 10.0f}, ShapeKind::Box, Vec3(1.0f));
  }

  SceneObject& shape(const std::string& name, Vec3 at, ShapeKind kind, Vec3 size, float alpha = 1.0f,
                     SceneObject* parent = nullptr) {
    SceneObject& o = scene_->createObject(name, parent);
    o.setLocalPosition(at);
    Handle<Material> material =
        registerMaterial(engine_.resources(), "Materials/" + name, {0.5f, 0.5f, 0.5f, alpha});
    o.addComponent<Renderer>(PlaceholderShape{kind, size}, material);
    return o;
  }

  Scene* scene_ = nullptr;
  Camera* camera_ = nullptr;
  SceneObject* target_ = nullptr;
};

TEST_F(SightTest, ATargetInTheOpenIsSeenWhereItStandsOnTheScreen) {
  const Sight sight = sightOf(*camera_, *target_);
  EXPECT_EQ(sight.verdict, SightVerdict::Seen);
  EXPECT_EQ(sight.pointsSeen, sight.pointsTried);
  EXPECT_EQ(sight.pointsTried, 7);
  EXPECT_NEAR(sight.screenPoint.x, 640.0f, 0.01f);
  EXPECT_NEAR(sight.screenPoint.y, 360.0f, 0.01f);
  EXPECT_NEAR(sight.screenPoint.z, 10.0f, 1e-4f);
}

TEST_F(SightTest, WhatStandsInFrontHidesItUnlessItIsSeeThroughOrNotDrawnByTheCamera) {
  struct Row {
    const char* what;
    ShapeKind kind;
    Vec3 size;
    float alpha;
    int layer;
    SightVerdict verdict;
  };
  const Row rows[] = {
      {"a wall", ShapeKind::Box, {4.0f, 4.0f, 0.2f}, 1.0f, 0, SightVerdict::Hidden},
      {"a sphere", ShapeKind::Sphere, {3.0f, 3.0f, 3.0f}, 1.0f, 0, SightVerdict::Hidden},
      {"a sheet of glass", ShapeKind::Quad, {4.0f, 4.0f, 1.0f}, 0.2f, 0, SightVerdict::Seen},
      {"a wall on a layer the camera leaves out",
       ShapeKind::Box,
       {4.0f, 4.0f, 0.2f},
       1.0f,
       5,
       SightVerdict::Seen},
      // The drawn ring is a band; the target shows through its hole.
      {"a ring round the line of sight", ShapeKind::Ring, {6.0f, 6.0f, 0.4f}, 1.0f, 0, SightVerdict::Seen},
      {"a post beside the line of sight",
       ShapeKind::Cylinder,
       {0.3f, 4.0f, 0.3f},
       1.0f,
       0,
       SightVerdict::Seen},
  };
  camera_->cullingMask = ~(std::uint32_t{1} << 5);
  for (const Row& row : rows) {
    SceneObject& blocker = shape("Blocker", {row.kind == ShapeKind::Cylinder ? 1.5f : 0.0f, 0.0f, 5.0f},
                                 row.kind, row.size, row.alpha);
    blocker.setLayer(row.layer);
    const Sight sight = sightOf(*camera_, *target_);
    EXPECT_EQ(verdictName(sight.verdict), std::string(verdictName(row.verdict))) << row.what;
    if (row.verdict == SightVerdict::Hidden) {
      EXPECT_EQ(sight.hiddenBy, "Blocker") << row.what;
    }
    scene_->destroy(blocker);
    frames(1);
  }
}

TEST_F(SightTest, AHalfCoveredTargetIsSeenByTheRestOfItsPoints) {
  shape("Half", {-0.5f, 0.0f, 5.0f}, ShapeKind::Box, {1.0f, 4.0f, 0.2f});
  const Sight sight = sightOf(*camera_, *target_);
  EXPECT_EQ(sight.verdict, SightVerdict::Seen);
  EXPECT_GT(sight.pointsSeen, 0);
  EXPECT_LT(sight.pointsSeen, sight.pointsTried);
}

TEST_F(SightTest, ItsOwnPartsAndWhatIsNearerThanTheNearPlaneHideNothing) {
  // A shell round the target is one of its own parts; a box round the eye is within the near plane,
  // as the player's own body is.
  shape("Shell", {0.0f, 0.0f, 0.0f}, ShapeKind::Sphere, Vec3(3.0f), 1.0f, target_);
  shape("Body", {0.0f, 0.0f, 0.0f}, ShapeKind::Box, Vec3(0.4f));
  EXPECT_EQ(sightOf(*camera_, *target_).verdict, SightVerdict::Seen);
}

TEST_F(SightTest, OutOfViewItSaysWhere) {
  struct Row {
    const char* what;
    Vec3 at;
    SightVerdict verdict;
  };
  const Row rows[] = {
      {"behind the camera", {0.0f, 0.0f, -10.0f}, SightVerdict::Behind},
      {"far to the side", {40.0f, 0.0f, 10.0f}, SightVerdict::OffScreen},
      {"past the far clip", {0.0f, 0.0f, 2000.0f}, SightVerdict::OffScreen},
  };
  for (const Row& row : rows) {
    target_->setLocalPosition(row.at);
    EXPECT_EQ(verdictName(sightOf(*camera_, *target_).verdict), std::string(verdictName(row.verdict)))
        << row.what;
  }
}

TEST_F(SightTest, SwitchedOffOrWithoutShapesItIsNotDrawn) {
  SceneObject& empty = scene_->createObject("Empty");
  empty.setLocalPosition({0.0f, 0.0f, 5.0f});
  EXPECT_EQ(sightOf(*camera_, empty).verdict, SightVerdict::NotDrawn);
  target_->getComponent<Renderer>()->setEnabled(false);
  EXPECT_EQ(sightOf(*camera_, *target_).verdict, SightVerdict::NotDrawn);
  target_->getComponent<Renderer>()->setEnabled(true);
  target_->getComponent<Renderer>()->material()->setBaseColour({0.5f, 0.5f, 0.5f, 0.0f});
  EXPECT_EQ(sightOf(*camera_, *target_).verdict, SightVerdict::NotDrawn) << "wholly transparent";
  target_->getComponent<Renderer>()->material()->setBaseColour({0.5f, 0.5f, 0.5f, 0.3f});
  EXPECT_EQ(sightOf(*camera_, *target_).verdict, SightVerdict::Seen) << "a glass one is seen";
  target_->setActive(false);
  EXPECT_EQ(sightOf(*camera_, *target_).verdict, SightVerdict::NotDrawn);
}

TEST_F(SightTest, ARayMeetsTheNearestDrawnShape) {
  shape("Far", {0.0f, 0.0f, 20.0f}, ShapeKind::Sphere, Vec3(2.0f));
  const auto hit = firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->renderer->object().name(), "Target");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  EXPECT_FALSE(firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 9.0f));
  EXPECT_FALSE(firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, 100.0f));
}

}  // namespace
}  // namespace engine
