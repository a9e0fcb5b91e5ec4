/*
 * Checks how a group of effects is recoloured. The first test covers the conversion between RGB
 * and hue, saturation and value. The second builds two renderers of different brightness under one
 * manager, changes the group's colour and alpha, and reads back the colours they show. It ends
 * with an animated renderer, which sets a colour directly.
 */
#include "game/space/framework/visuals/effects_color_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/space/framework/space_fixture.h"
#include "game/space/framework/visuals/animated_renderer.h"

namespace game::zeltra {
namespace {

void expectNear(engine::Vec4 actual, engine::Vec4 expected, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", channel " << i;
}

// Hue is a fraction of the full circle, so pure green lies at 1/3 and blue at 2/3. Value is the
// largest channel and may exceed 1: {0, 0, 2} keeps a value of 2. Greys and black have no hue of
// their own and give 0.
TEST(HsvTest, ColoursGoToHueSaturationAndValueAndBack) {
  struct Row {
    engine::Vec3 rgb;
    engine::Vec3 hsv;
  };
  const std::vector<Row> rows = {
      {{1, 0, 0}, {0, 1, 1}},
      {{0, 0.4f, 0}, {1.0f / 3.0f, 1, 0.4f}},
      {{0, 0, 2}, {2.0f / 3.0f, 1, 2}},
      {{1, 0, 1}, {5.0f / 6.0f, 1, 1}},
      {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    const engine::Vec3 hsv = rgbToHsv(row.rgb);
    expectNear(engine::Vec4(hsv, 0.0f), engine::Vec4(row.hsv, 0.0f), "to hsv");
    // Converts the computed result back, not the table's, so the two functions are tested as a
    // pair.
    expectNear(engine::Vec4(hsvToRgb(hsv), 0.0f), engine::Vec4(row.rgb, 0.0f), "and back");
  }
}

class EffectsColorManagerTest : public testing::SpaceFixture {};

TEST_F(EffectsColorManagerTest, TheGroupTakesTheTargetsHueAtEachRenderersOwnBrightnessAndTheGroupAlpha) {
  build([](engine::Scene& s) {
    auto blue = engine::registerMaterial(s.engine().resources(), "Test/DarkBlue");
    blue->properties().setColour("_Color", {0.0f, 0.0f, 0.4f, 0.5f});
    auto white = engine::registerMaterial(s.engine().resources(), "Test/BrightWhite");
    white->properties().setColour("_Color", {3.0f, 3.0f, 3.0f, 1.0f});
    engine::SceneObject& effects = s.createObject("Effects");
    auto& manager = effects.addComponent<EffectsColorManager>();
    // A red target. Glow's brightness of 0.4 makes it {0.4, 0, 0}, and its alpha of 0.5 is kept
    // because the group alpha is still 1.
    manager.effectsColor = {1.0f, 0.0f, 0.0f, 1.0f};
    for (const auto& [name, material] : {std::pair{"Glow", blue}, std::pair{"Core", white}}) {
      auto& r = s.createObject(name, &effects).addComponent<engine::Renderer>();
      r.setMaterial(material);
      manager.effectsRenderers.emplace_back(&r);
    }
  });
  auto colour = [this](const char* name) { return *component<engine::Renderer>(name).colour("_Color"); };
  expectNear(colour("Glow"), {0.4f, 0.0f, 0.0f, 0.5f}, "a dark red of the dark blue's brightness");
  expectNear(colour("Core"), {3.0f, 0.0f, 0.0f, 1.0f}, "brightness above 1 kept");
  auto& manager = component<EffectsColorManager>("Effects");
  // Multiplies the recorded alpha: Glow's 0.5 times 0.5 gives the 0.25 checked below.
  manager.SetAlpha(0.5f);
  manager.effectsColor = {0.0f, 1.0f, 0.0f, 1.0f};
  frames(1);
  expectNear(colour("Glow"), {0.0f, 0.4f, 0.0f, 0.25f}, "from the recorded colour, not the last one");

  // Core is still in the manager's group, so its colour is checked before another frame runs.
  AnimatedRenderer beam(engine::Handle<engine::Renderer>(&component<engine::Renderer>("Core")));
  beam.SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  beam.SetAlpha(0.6f);
  expectNear(colour("Core"), {0.2f, 0.3f, 0.4f, 0.6f}, "an animated renderer's own colour");
}

}  // namespace
}  // namespace game::zeltra
