#include "scenes/kit/gate_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/renderer.h"
#include "engine/window/shape_mesh.h"
#include "game/gate/gate_states.h"
#include "game/gate/glyph_entry.h"
#include "support/home_world_fixture.h"

namespace game {
namespace {

struct RingCase {
  const char* name;
  std::string_view scene;
  World world;
};

void PrintTo(const RingCase& c, std::ostream* out) {
  *out << c.name;
}

class GateRingTest : public testing::HomeWorldFixture, public ::testing::WithParamInterface<RingCase> {
 protected:
  // The direction the ring's placeholder is round about: its one odd extent, turned as the ring is.
  engine::Vec3 ringAxis() {
    engine::SceneObject& ring = object("Ring.001");
    const engine::Vec3 size = ring.getComponent<engine::Renderer>()->shape.size;
    const engine::MeshAxis axis = engine::cylinderAxis(size);
    const engine::Vec3 local = axis == engine::MeshAxis::X   ? engine::kRight
                               : axis == engine::MeshAxis::Y ? engine::kUp
                                                             : engine::kForward;
    return ring.rotation() * local;
  }
  engine::Vec3 gateNormal() { return object("FinalGateV2 1").forward(); }
};

// The rows turn the ring by their own angles; whatever the world, a whole dial turns it in the gate's
// plane, from the scene's start through every frame of the spin to the lock.
TEST_P(GateRingTest, TheRingTurnsInTheGatesPlaneThroughAWholeDial) {
  store().setString(keys::kAsReset, "Vrai");
  engine_.loadScene(GetParam().scene);
  frames(1);
  WorldGateState& gate = gateState(GetParam().world);
  EXPECT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "as the scene stands it";
  const engine::Quat before = object("Ring.001").rotation();
  float turned = 0.0f;
  for (int glyph : {36, 17, 11, 27, 31, 22, 20}) {
    ASSERT_TRUE(enterGlyph(gate, glyph));
    frames(2);
  }
  int frame = 0;
  for (; frame < 800 && !gate.status.GateEnclenche(); ++frame) {
    frames(1);
    ASSERT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "frame " << frame;
    const engine::Quat now = object("Ring.001").rotation();
    turned = std::max(turned, glm::degrees(glm::angle(glm::inverse(before) * now)));
  }
  ASSERT_TRUE(gate.status.GateEnclenche()) << "locked";
  EXPECT_GT(turned, 90.0f) << "the ring turned";
  EXPECT_NEAR(std::abs(glm::dot(ringAxis(), gateNormal())), 1.0f, 1e-5f) << "locked";
}

INSTANTIATE_TEST_SUITE_P(Worlds, GateRingTest,
                         ::testing::Values(RingCase{"HomeWorld", scenes::kHomeWorld, World::HomeWorld},
                                           RingCase{"Forest", scenes::kForest, World::Forest},
                                           RingCase{"Lava", scenes::kLava, World::Lava},
                                           RingCase{"Cave", scenes::kCave, World::Cave},
                                           RingCase{"Desert", scenes::kDesert, World::Desert},
                                           RingCase{"Hunt", scenes::kHunt, World::Hunt},
                                           RingCase{"Snow", scenes::kSnow, World::Snow}),
                         [](const ::testing::TestParamInfo<RingCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace game
