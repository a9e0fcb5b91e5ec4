/*
 * Checks how a UiRect turns anchors, pivot, size and local position into a rectangle. The first
 * test hands placeIn a parent rectangle directly, so no canvas takes part. The others build small
 * trees under the fixture's canvas and read screenRect, which brings in parents, canvas scale and
 * plain groups between elements.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

class UiRectTest : public testing::UiFixture {};

// Size is added to the span between the anchors: with anchors 0 to 1 across the 400-wide parent, a
// size of -20 gives 380, so x runs from 110 to 490. Where the anchors coincide, size is the whole
// extent.
struct PlacementCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, size, offset;
  Rect expected;  // in a parent from (100, 50) to (500, 250)
};

TEST_F(UiRectTest, AnchorsPivotSizeAndOffsetPlaceTheElementInItsParent) {
  const PlacementCase cases[] = {
      {"pinned to the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {40, 20},
       {0, 0},
       {{280, 140}, {320, 160}}},
      {"pinned to the bottom-left by its own corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {40, 20},
       {10, 5},
       {{110, 55}, {150, 75}}},
      {"pinned to the top-right by its top-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {40, 20},
       {0, 0},
       {{460, 230}, {500, 250}}},
      {"stretched over the parent with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {{110, 55}, {490, 245}}},
      {"stretched across, moved down by 2000",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 30},
       {0, -2000},
       {{100, -1865}, {500, -1835}}},
  };
  for (const PlacementCase& c : cases) {
    SceneObject& o = scene().createObject(c.what);
    UiRect& rect = o.addComponent<UiRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.size = c.size;
    // The offset is the object's local position; the z of 7 must leave the rectangle unchanged.
    o.setLocalPosition(Vec3(c.offset, 7.0f));
    EXPECT_EQ(rect.placeIn(Rect{{100, 50}, {500, 250}}), c.expected) << c.what;
  }
}

TEST_F(UiRectTest, ChildrenFollowTheirParentAndTheCanvasScalesToTheScreen) {
  SceneObject& panel = element("Panel", {640.0f, 360.0f}, {200.0f, 100.0f});
  SceneObject& corner = element("Corner", {5.0f, 5.0f}, {10.0f, 10.0f}, &panel);
  // Panel's bottom-left is (640-100, 360-50) = (540, 310). Corner's centre lies 5 pixels in from
  // it both ways, so its 10-pixel square starts exactly there.
  EXPECT_EQ(corner.getComponent<UiRect>()->screenRect(), (Rect{{540, 310}, {550, 320}}));

  canvas().getComponent<Canvas>()->referenceHeight = 360.0f;  // two pixels a unit on a 720 screen
  EXPECT_EQ(canvas().getComponent<Canvas>()->size(), Vec2(640.0f, 360.0f));
  EXPECT_EQ(corner.getComponent<UiRect>()->screenRect(), (Rect{{1080, 620}, {1100, 640}}));

  // Moved after layout has already been read twice, so a rectangle kept from the earlier reads
  // would fail here.
  canvas().setLocalPosition({2000.0f, 2000.0f, 2000.0f});
  EXPECT_FALSE(corner.getComponent<UiRect>()->onScreen()) << "moving the canvas moves everything on it";
}

TEST_F(UiRectTest, APlainGroupBetweenCarriesItsElementsWithIt) {
  SceneObject& group = scene().createObject("Group", &canvas());
  group.setLocalPosition({100.0f, -50.0f, 0.0f});
  SceneObject& inner = scene().createObject("Inner", &group);  // groups nest
  inner.setLocalPosition({10.0f, 0.0f, 0.0f});
  SceneObject& dot = element("Dot", {640.0f, 360.0f}, {10.0f, 10.0f}, &inner);
  // The offsets add up through both groups, though neither has a UiRect: x is 640+100+10 = 750 and
  // y is 360-50 = 310, with 5 pixels to either side.
  EXPECT_EQ(dot.getComponent<UiRect>()->screenRect(), (Rect{{745, 305}, {755, 315}}));
}

}  // namespace
}  // namespace engine
