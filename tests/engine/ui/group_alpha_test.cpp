/*
 * Tests that the alphas of nested groups multiply down the tree, leaving out a group that is
 * disabled.
 */
#include "engine/ui/group_alpha.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

class GroupAlphaTest : public testing::UiFixture {};

TEST_F(GroupAlphaTest, NestedGroupsMultiplyAndASwitchedOffOneCountsForNothing) {
  SceneObject& outer = element("Outer", {640.0f, 360.0f}, {100.0f, 100.0f});
  SceneObject& inner = element("Inner", {0.0f, 0.0f}, {10.0f, 10.0f}, &outer);
  EXPECT_EQ(groupAlpha(inner), 1.0f);
  outer.addComponent<GroupAlpha>().alpha = 0.5f;
  auto& own = inner.addComponent<GroupAlpha>();
  own.alpha = 0.5f;
  // The outer 0.5 times the inner 0.5 gives 0.25, while ownGroupAlpha ignores the parent and stays
  // at 0.5.
  EXPECT_EQ(groupAlpha(inner), 0.25f);
  EXPECT_EQ(ownGroupAlpha(inner), 0.5f);
  own.setEnabled(false);
  EXPECT_EQ(groupAlpha(inner), 0.5f);
  own.setEnabled(true);
  own.alpha = 3.0f;  // out of range reads as opaque
  EXPECT_EQ(groupAlpha(inner), 0.5f);
}

}  // namespace
}  // namespace engine
