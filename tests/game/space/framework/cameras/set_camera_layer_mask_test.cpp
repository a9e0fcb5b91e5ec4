/*
 * Checks two small camera helpers. The first test loads a scene for each mode and compares the
 * culling mask that SetCameraLayerMask leaves on the camera with one worked out from layer bits.
 * The second checks the three-way order that RaycastHitComparer gives to hits, both alone and
 * inside a sort.
 */
#include "game/space/framework/cameras/set_camera_layer_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/scene_contract.h"
#include "game/space/framework/cameras/raycast_hit_comparer.h"
#include "game/space/framework/space_fixture.h"

namespace game::zeltra {
namespace {

// The shift is done on an unsigned value, so layer 31 works too; the layer must lie from 0 to 31.
constexpr std::uint32_t bit(int layer) {
  return std::uint32_t{1} << layer;
}

class SetCameraLayerMaskTest : public testing::SpaceFixture {};

TEST_F(SetCameraLayerMaskTest, EachModeSetsAddsOrClearsTheNamedLayersAndUnknownNamesAreLoggedAndIgnored) {
  // The mask starts with one layer that is named below, the player's, and two that are not, so
  // setting, adding and clearing leave different results.
  const std::uint32_t start = bit(0) | bit(layers::kPlayer) | bit(20);
  struct Case {
    const char* name;
    LayerMaskSettingMode mode;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"overwrite", LayerMaskSettingMode::Overwrite, bit(layers::kPlayer) | bit(layers::kSoldiers)},
      {"include", LayerMaskSettingMode::Include, start | bit(layers::kSoldiers)},
      {"exclude", LayerMaskSettingMode::Exclude, bit(0) | bit(20)},
      {"any other value", static_cast<LayerMaskSettingMode>(7), bit(0) | bit(20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines logged by the case before must go, or the count of 1 would fail from the second
    // case on.
    logLines_.clear();
    load(std::string("Mask ") + c.name, [&](engine::Scene& s) {
      engine::SceneObject& eye = s.createObject("Eye");
      engine::Camera& camera = eye.addComponent<engine::Camera>();
      camera.cullingMask = start;
      auto& setter = eye.addComponent<SetCameraLayerMask>();
      setter.m_Camera = engine::Handle<engine::Camera>(&camera);
      setter.settingMode = c.mode;
      // The unknown name sits in the middle, so "Soldiers" takes effect only if the names after it
      // are still handled.
      setter.layerNames = {"Player", "Nebula", "Soldiers"};
    });
    EXPECT_EQ(component<engine::Camera>("Eye").cullingMask, c.expected);
    EXPECT_EQ(
        logCount("Cannot add layer 'Nebula' to the camera culling mask because it doesn't exist. Please add "
                 "this layer to your project before running the scene."),
        1);
  }
}

TEST(RaycastHitComparerTest, SortsNearestFirstAndTakesEqualDistancesAsEqual) {
  const RaycastHitComparer compare;
  engine::RaycastHit near;
  near.distance = 3.0f;
  engine::RaycastHit far;
  far.distance = 7.0f;
  engine::RaycastHit alsoNear;
  alsoNear.distance = 3.0f;
  EXPECT_LT(compare.Compare(near, far), 0);
  EXPECT_GT(compare.Compare(far, near), 0);
  EXPECT_EQ(compare.Compare(near, alsoNear), 0);
  std::vector<engine::RaycastHit> hits{far, near};
  // std::sort needs a strict less-than, so the three-way result is tested against 0; of two equal
  // distances neither then comes before the other.
  std::sort(hits.begin(), hits.end(),
            [&](const auto& a, const auto& b) { return compare.Compare(a, b) < 0; });
  EXPECT_EQ(hits.front().distance, 3.0f);
}

}  // namespace
}  // namespace game::zeltra
