/*
 * Tests the merging of many small meshes into few, with a two-triangle quad as the building block.
 * Pieces are placed under a level object, the combiner is added last, and one frame makes it run.
 * The results are new root objects, which the tests collect by name and compare with the sources'
 * materials, indices and positions. A separate test covers the screenshot panel and its preview
 * image.
 */
#include "game/props/rendering/mesh_combiner.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::Vec3;

// A quad of two submeshes (a triangle each), so material slots can pick which ones take part.
std::shared_ptr<const engine::Mesh> twoTriangles() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  // Both triangles index the same four vertices, so a part that uses one submesh still refers to a
  // shared vertex list.
  mesh->submeshes = {{0, 1, 2}, {1, 3, 2}};
  mesh->recalculateBounds();
  return mesh;
}

class MeshCombinerTest : public engine::testing::EngineFixture {
 protected:
  // Initialised before the material handles and the tests' own objects, so piece() can rely on an
  // existing, empty scene.
  engine::Scene& scene_ = load("Level", [](engine::Scene&) {});
  engine::Handle<engine::Material> red_ = engine::registerMaterial(engine_.resources(), "M/Red");
  engine::Handle<engine::Material> blue_ = engine::registerMaterial(engine_.resources(), "M/Blue");

  engine::Renderer& piece(const std::string& name, Vec3 at,
                          std::vector<engine::Handle<engine::Material>> materials,
                          engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = scene_.createObject(name, parent);
    o.setLocalPosition(at);
    o.addComponent<engine::MeshFilter>().mesh = twoTriangles();
    auto& r = o.addComponent<engine::Renderer>();
    // Slot i goes with submesh i; an empty handle or a missing slot leaves that submesh without a
    // material.
    r.setMaterials(std::move(materials));
    return r;
  }
  std::vector<engine::SceneObject*> outputs() {
    std::vector<engine::SceneObject*> found;
    for (const auto& root : scene_.roots()) {
      // The name is the source parent's with "_Combined" added, so this finds results only for a
      // parent called "Level".
      if (root->name() == "Level_Combined") found.push_back(root.get());
    }
    return found;
  }
};

TEST_F(MeshCombinerTest, BatchesByMaterialSubmeshAndShadowsAndDisposesTheSources) {
  engine::SceneObject& level = scene_.createObject("Level");
  piece("A", {0, 0, 0}, {red_, blue_}, &level);
  piece("B", {5, 0, 0}, {red_, {}}, &level);  // an empty second slot: only the first submesh
  piece("C", {0, 5, 0}, {red_}, &level).shadowCasting =
      engine::ShadowCasting::Off;  // fewer slots than submeshes
  auto& combiner = level.addComponent<MeshCombiner>();
  combiner.combineParents = {level.handle()};
  frames(1);  // its start step combines; the sources' renderers go at the frame's end
  const auto out = outputs();
  // Four submeshes have a material: A and B share red with shadows, A alone has blue, and C's red
  // is kept apart because its shadow setting differs.
  ASSERT_EQ(out.size(), 3u);  // red and cast, blue, red without shadows
  const auto& redMesh = *out[0]->getComponent<engine::MeshFilter>()->mesh;
  EXPECT_EQ(out[0]->getComponent<engine::Renderer>()->material(), red_);
  // Each part brings all four of its vertices, even the one its first triangle doesn't use: 4 + 4
  // = 8.
  EXPECT_EQ(redMesh.vertices.size(), 8u);
  EXPECT_EQ(redMesh.submeshes.size(), 1u);
  // B's vertices start at 4, so its triangle 0, 1, 2 becomes 4, 5, 6.
  EXPECT_EQ(redMesh.submeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 4, 5, 6}))
      << "32-bit indices offset per part";
  // Vertex 5 is B's second one: (1, 0, 0) moved by B's position (5, 0, 0).
  EXPECT_EQ(redMesh.vertices[5], Vec3(6, 0, 0)) << "in world space";
  EXPECT_EQ(out[1]->getComponent<engine::Renderer>()->material(), blue_);
  EXPECT_EQ(out[2]->getComponent<engine::Renderer>()->shadowCasting, engine::ShadowCasting::Off);
  // The source objects can still be found; just their renderer and mesh filter are gone, so
  // nothing is drawn twice.
  EXPECT_EQ(scene_.findObject("A")->getComponent<engine::Renderer>(), nullptr);
  EXPECT_EQ(scene_.findObject("A")->getComponent<engine::MeshFilter>(), nullptr);
}

TEST_F(MeshCombinerTest, GridCellsAndTheLowestCellTakesAStraddler) {
  // Needs no scene, since the cell bounds follow from the grid settings alone.
  MeshCombiner grid;
  grid.gridCenter = {100, 0, 0};
  struct Row {
    int index;
    Vec3 centre;
  };
  for (const Row& row :
       {Row{0, {97.5f, -2.5f, -2.5f}}, Row{1, {97.5f, -2.5f, 2.5f}}, Row{7, {102.5f, 2.5f, 2.5f}}}) {
    engine::WorldBounds b;
    ASSERT_TRUE(grid.GetGridCellBounds(row.index, b));
    EXPECT_EQ((b.min + b.max) * 0.5f, row.centre) << row.index;
  }
  engine::WorldBounds unused;
  EXPECT_FALSE(grid.GetGridCellBounds(8, unused));
  EXPECT_FALSE(grid.GetGridCellBounds(-1, unused));

  engine::SceneObject& level = scene_.createObject("Level");
  // The quad spans x from -0.5 to 0.5. A single output shows that it went into one cell and was
  // not combined twice.
  piece("Straddler", {-0.5f, -2, -2}, {red_}, &level);  // across cells 0 and 4 (x = 0)
  piece("Outside", {20, 20, 20}, {red_}, &level);
  auto& combiner = level.addComponent<MeshCombiner>();
  combiner.useGrid = true;
  combiner.combineParents = {level.handle()};
  frames(1);
  ASSERT_EQ(outputs().size(), 1u);
  EXPECT_EQ(outputs()[0]->getComponent<engine::MeshFilter>()->mesh->vertices[0], Vec3(-0.5f, -2, -2));
  EXPECT_NE(scene_.findObject("Outside")->getComponent<engine::Renderer>(), nullptr)
      << "outside every cell: kept";
}

TEST_F(MeshCombinerTest, ScreenshotPanelStaysOffAndThePreviewShowsOnlyAPicture) {
  engine::Scene& shotsScene = load("Shots", [](engine::Scene& s) {
    engine::SceneObject& panelObject = s.createObject("ScreenshotPanel");
    auto& image = s.createObject("Preview").addComponent<engine::Image>();
    auto& component = s.createObject("Shots").addComponent<TakeScreenshot>();
    component.screenshotPanel = panelObject.handle();
    component.previewImage = engine::Handle<engine::Image>(&image);
  });
  engine::SceneObject& panel = *shotsScene.findAny("ScreenshotPanel");
  auto& preview = *shotsScene.findAny("Preview")->getComponent<engine::Image>();
  auto& shots = *shotsScene.findAny("Shots")->getComponent<TakeScreenshot>();
  // Checked before any frame has run: the panel must be off as soon as the scene is loaded.
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(shots.featureDisabled());
  frames(1);
  EXPECT_FALSE(preview.enabled());
  // The image is switched by whether it has a sprite, which is looked at again on the next frame.
  preview.sprite = engine_.resources().add(
      "Shots/Last", std::make_unique<engine::Sprite>("Shots/Last", engine::Vec2(64.0f)));
  frames(1);
  EXPECT_TRUE(preview.enabled());
}

}  // namespace
}  // namespace game
