/*
 * Checks components that act on bodies and materials over time, in one scene that is stepped
 * forward without a reload. The material values are read back through the renderer, so later
 * checks build on the time already run.
 */
#include "game/props/render_effects.h"

#include <cmath>

#include "game/combat/template_fixture.h"
#include "game/props/world_props.h"

namespace game::testing {
namespace {

class RenderEffectsTest : public TemplateFixture {};

TEST_F(RenderEffectsTest, BodiesFreezeAndMaterialsFollowTheirSines) {
  auto look = engine::registerMaterial(engine_.resources(), "Materials/Stone");
  load("Yard", [look](engine::Scene& s) {
    auto& crate = s.createObject("Crate");
    crate.addComponent<engine::Rigidbody>();
    // The lid is a child of the crate and has no isKinematic of its own, so freezing must reach
    // down the hierarchy.
    s.createObject("Lid", &crate).addComponent<engine::Rigidbody>();
    crate.addComponent<isKinematic>();
    auto& statue = s.createObject("Statue");
    statue.addComponent<engine::Renderer>(engine::PlaceholderShape{}, look);
    statue.addComponent<DissolveOverTime>();
    statue.addComponent<SnowOverTime>();
    // No renderer here: the component has to get through its frames without a material.
    s.createObject("Bare").addComponent<SnowOverTime>();
  });
  frames(1);
  EXPECT_TRUE(object("Crate").getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(object("Lid").getComponent<engine::Rigidbody>()->isKinematic());
  const engine::Renderer& r = *object("Statue").getComponent<engine::Renderer>();
  EXPECT_FLOAT_EQ(*r.getFloat(kCutoffProperty), 0.0f);
  EXPECT_NEAR(*r.getFloat(kSnowAmountProperty), 0.0f, 1e-4f);
  frames(64);
  // One second after the first reading the sine's angle is 0.5, so the cutoff is about 0.479.
  EXPECT_NEAR(*r.getFloat(kCutoffProperty), std::sin(0.5f), 1e-5f);
  frames(64 * 4);
  EXPECT_GT(*r.getFloat(kSnowAmountProperty), 0.95f);  // about 5.2 s from bare to full
}

}  // namespace
}  // namespace game::testing
