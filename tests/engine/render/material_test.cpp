/*
 * Registers a material and a sprite under paths before each test, then checks two things: which
 * paths and types a load finds, and which value a renderer reports. Two renderers in one scene
 * hold the same material, so a value set on the material reaches both, while a property block
 * given to one covers that one alone.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A second resource type, so that a path can hold something and still be asked for as the wrong
// type.
struct TestSprite : Resource {
  static constexpr const char* kResourceKind = "sprite";
};

class MaterialTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    vortex_ =
        registerMaterial(engine_.resources(), "Materials/Vortex/Vortex12", Vec4(0.2f, 0.4f, 1.0f, 1.0f));
    engine_.resources().add("Sprites/Glyph12", std::make_unique<TestSprite>());
  }
  Handle<Material> vortex_;
};

TEST_F(MaterialTest, LoadsByEitherSeparatorAndOnlyWhereRegistered) {
  Resources& res = engine_.resources();
  EXPECT_EQ(res.load<Material>("Materials\\Vortex\\Vortex12"), vortex_);
  EXPECT_EQ(res.load<Material>("Materials/Vortex/Vortex12"), vortex_);
  EXPECT_EQ(vortex_->name(), "Vortex12");
  EXPECT_FALSE(res.load<Material>("Sprites/Glyph12")) << "a sprite is no material";
  EXPECT_TRUE(res.load<TestSprite>("Sprites\\Glyph12"));
  // A failed load still gives a handle that can describe itself: it keeps the requested path, with
  // backslashes turned to forward slashes.
  Handle<Material> missing = res.load<Material>("Materials\\Vortex\\Vortex99");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.describe(), "material \"Materials/Vortex/Vortex99\"");
  EXPECT_TRUE(logLines_.empty()) << "a load that finds nothing reports nothing";
}

TEST_F(MaterialTest, RendererSharesMaterialsAndOverridesThroughItsBlock) {
  vortex_->properties().setColour("_TintColor", Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  vortex_->properties().setFloat("_Glow", 2.0f);
  vortex_->properties().setTexture("_MainTex", "Vortex12");
  load("Gate", [this](Scene& scene) {
    scene.createObject("Cylinder")
        .addComponent<Renderer>(PlaceholderShape{ShapeKind::Cylinder, Vec3(4, 0.1f, 4)}, vortex_);
    scene.createObject("Lamp").addComponent<Renderer>(PlaceholderShape{ShapeKind::Sphere}, vortex_);
  });
  auto* cylinder = engine_.activeScene()->findObject("Cylinder")->getComponent<Renderer>();
  auto* lamp = engine_.activeScene()->findObject("Lamp")->getComponent<Renderer>();

  // The block holds one name. The lamp reads 0.5 for it, falls back to the material for the tint,
  // and gets no value for a name neither holds.
  ShaderProperties block;
  block.setFloat("_Glow", 0.5f);
  lamp->setPropertyBlock(block);
  EXPECT_EQ(lamp->getFloat("_Glow"), 0.5f);
  EXPECT_EQ(cylinder->getFloat("_Glow"), 2.0f) << "a block changes its renderer only";
  EXPECT_EQ(lamp->colour("_TintColor"), Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(vortex_->properties().texture("_MainTex"), "Vortex12");
  EXPECT_FALSE(lamp->getFloat("_Unknown").has_value());

  Handle<Material> red = registerMaterial(engine_.resources(), "Materials\\Other\\Wayring_Lock_L_Red");
  cylinder->setMaterials({vortex_, vortex_});
  // Replaces the first entry of the list and leaves its length and second entry alone.
  cylinder->setMaterial(red);
  ASSERT_EQ(cylinder->materials().size(), 2u);
  EXPECT_EQ(cylinder->material(), red);
  EXPECT_EQ(cylinder->materials()[1], vortex_);
}

}  // namespace
}  // namespace engine
