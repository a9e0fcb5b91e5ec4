/*
 * Checks whether a camera can see an object, and what a ray meets first among drawn shapes. The
 * fixture places a camera and a target, and the tests add blockers, move the target or switch it
 * off, then compare the verdict. The last tests cast rays directly, first through the whole scene
 * and then against a set of shapes gathered from one object, and the two ways must agree.
 */
#include "engine/render/sight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

  // Makes an object with one renderer. The place is local, so under a parent it is an offset from
  // that parent. The material's path comes from the name, so objects of the same name register the
  // same path; alpha goes into the base colour and decides whether the shape counts as
  // see-through.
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

// The target lies on the camera's axis, so it lands in the middle of a 1280 by 720 screen. The z
// of the screen point is the distance to the target's centre, 10, not to its front face at 9.5.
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
  // Clears bit 5 alone, so the wall on layer 5 is left out and the blockers on layer 0 are still
  // drawn.
  camera_->cullingMask = ~(std::uint32_t{1} << 5);
  for (const Row& row : rows) {
    // Blockers stand halfway to the target, where the lines to its points pass within about 0.3 of
    // the axis on each side. The post is moved to x = 1.5 with a radius of 0.15, so it stays well
    // clear of them.
    SceneObject& blocker = shape("Blocker", {row.kind == ShapeKind::Cylinder ? 1.5f : 0.0f, 0.0f, 5.0f},
                                 row.kind, row.size, row.alpha);
    blocker.setLayer(row.layer);
    const Sight sight = sightOf(*camera_, *target_);
    // Verdicts are compared by name so that a failure prints words.
    EXPECT_EQ(verdictName(sight.verdict), std::string(verdictName(row.verdict))) << row.what;
    if (row.verdict == SightVerdict::Hidden) {
      EXPECT_EQ(sight.hiddenBy, "Blocker") << row.what;
    }
    scene_->destroy(blocker);
    // A frame runs after each destroy so that the next row starts without the last blocker, which
    // has the same name.
    frames(1);
  }
}

// The box spans x from -1 to 0, so it covers the lines to points on the target's left and leaves
// those on its right open. One open point is enough for Seen.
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

// Being behind has its own verdict; too far sideways and too far away share one. At x = 40 and
// depth 10 the target is about 76 degrees off the axis.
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

// Each case stands in plain view, so the verdict comes from what is drawn and not from place or
// cover. See-through shapes are treated differently by role: at alpha 0.3 a target still counts as
// drawn, though a blocker of 0.2 hides nothing.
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

// Both shapes lie on the ray: the target's front face at 10 - 0.5 = 9.5 and the sphere's at 20 - 1
// = 19. A reach of 9 ends before either.
TEST_F(SightTest, ARayMeetsTheNearestDrawnShape) {
  shape("Far", {0.0f, 0.0f, 20.0f}, ShapeKind::Sphere, Vec3(2.0f));
  const auto hit = firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->renderer->object().name(), "Target");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  EXPECT_FALSE(firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, 9.0f));
  EXPECT_FALSE(firstDrawnHit(*scene_, Ray{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, 100.0f));
}

// An object's own shapes, taken once: a ray meets each where the drawn mesh has it (its exact form for
// boxes and spheres, within the mesh's rounding), leaves out see-through ones, and passes out of one it
// starts in.
TEST_F(SightTest, AnObjectsOwnShapesMeetARayAsTheyAreDrawn) {
  SceneObject& ship = scene_->createObject("Ship");
  ship.setLocalPosition({0.0f, 0.0f, 30.0f});
  ship.setLocalEulerAngles({0.0f, 30.0f, 10.0f});
  shape("Hull", {0.0f, 0.0f, 0.0f}, ShapeKind::Box, {2.0f, 1.0f, 4.0f}, 1.0f, &ship);
  shape("Canopy", {0.0f, 0.8f, 0.5f}, ShapeKind::Sphere, {0.8f, 0.5f, 1.2f}, 1.0f, &ship);
  shape("Tank", {1.5f, 0.0f, 0.0f}, ShapeKind::Cylinder, {0.5f, 0.5f, 1.0f}, 1.0f, &ship);
  shape("Glow", {0.0f, 0.0f, -2.5f}, ShapeKind::Sphere, Vec3(1.0f), 0.2f, &ship);
  // With the target off, the ship's parts are all that the search through the whole scene can
  // meet, so its answers can be compared with those of the ship's own set.
  target_->setActive(false);
  std::vector<const Renderer*> parts;
  for (const Renderer* part : ship.getComponentsInChildren<Renderer>()) parts.push_back(part);
  // The mask has every bit set, so no part is left out for its layer.
  const DrawnShapes own(parts, ~std::uint32_t{0});
  for (const char* part : {"Hull", "Canopy", "Tank"}) {
    SCOPED_TRACE(part);
    const Vec3 centre = scene_->findAny(part)->position();
    for (const Vec3& from : {Vec3(0.0f), Vec3(8.0f, 5.0f, 20.0f), Vec3(-6.0f, -2.0f, 45.0f)}) {
      // The direction has length one, so distances along the ray are in world units. Another part
      // may stand in front of the one aimed at, so the check below is that both searches name the
      // same renderer, not that they name this part.
      const Ray ray{from, glm::normalize(centre - from)};
      const auto mesh = firstDrawnHit(*scene_, ray, 100.0f);
      const auto exact = own.firstHit(ray, 100.0f);
      ASSERT_TRUE(mesh && exact);
      EXPECT_EQ(exact->renderer, mesh->renderer);
      EXPECT_NEAR(exact->distance, mesh->distance, 0.02f);
      // The 0.05 taken off is more than the 0.02 by which the two distances may differ, so this
      // reach ends before the exact surface as well.
      EXPECT_FALSE(own.firstHit(ray, mesh->distance - 0.05f)) << "out of reach";
      // Whether anything is met says the same as the nearest, at every reach round the hit.
      for (const float reach : {exact->distance - 0.05f, exact->distance, exact->distance + 0.05f, 100.0f})
        EXPECT_EQ(own.hits(ray, reach), own.firstHit(ray, reach).has_value()) << reach;
    }
  }
  const Vec3 glow = scene_->findAny("Glow")->position();
  EXPECT_FALSE(own.firstHit(Ray{glow + Vec3(0.0f, 5.0f, 0.0f), -kUp}, 4.0f)) << "see-through";
  const Vec3 hull = scene_->findAny("Hull")->position();
  // The floor is about 0.5 below the hull's centre, well within the reach of 10, so finding
  // nothing means that the surface a ray leaves by is not counted.
  EXPECT_FALSE(own.firstHit(Ray{hull, -kUp}, 10.0f)) << "from inside the hull, out through its floor";
  EXPECT_FALSE(own.hits(Ray{hull, -kUp}, 10.0f));
}

}  // namespace
}  // namespace engine
