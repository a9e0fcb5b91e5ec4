/*
 * Merges the meshes under chosen parents into fewer world-space meshes, and keeps the screenshot
 * panel hidden. MeshCombiner::Combine gathers the renderers and hands them to
 * MeshCombineUtility::Combine, either all at once or one grid cell at a time. The utility sorts
 * their submeshes into batches, disposes of the sources and then builds one new object per batch.
 * In grid mode the cells share one list, and each cell removes what it takes, so a renderer taken
 * by one cell is not offered to the next.
 */
#include "game/props/rendering/mesh_combiner.h"

#include "engine/scene/scene.h"

namespace game {

namespace MeshCombineUtility {

namespace {
constexpr const char* kCombinedName = "Level_Combined";

// The two destroying ways lose the source renderer, while the two disabling ways keep it so that
// it can be switched on again.
void dispose(engine::Scene& scene, engine::Renderer& renderer, engine::MeshFilter& filter,
             RendererDisposeMethod how) {
  switch (how) {
    case RendererDisposeMethod::DestroyGameObject:
      scene.destroy(renderer.object());
      break;
    case RendererDisposeMethod::DestroyRendererAndFilter:
      scene.destroy(renderer);
      scene.destroy(filter);
      break;
    case RendererDisposeMethod::DisableGameObject:
      renderer.object().setActive(false);
      break;
    case RendererDisposeMethod::DisableRenderer:
      renderer.setEnabled(false);
      break;
  }
}
}  // namespace

// The submesh index is part of the key because a batch reads the same submesh number from each of
// its meshes. One material used in slots 0 and 1 therefore makes two batches.
int GetExistingRenderBatch(const std::vector<RenderBatchData>& renderBatches,
                           const engine::Handle<engine::Material>& mat, const engine::Renderer& ren,
                           int submeshIndex) {
  for (std::size_t i = 0; i < renderBatches.size(); ++i) {
    const RenderBatchData& b = renderBatches[i];
    if (b.material == mat && b.submeshIndex == submeshIndex && b.shadowMode == ren.shadowCasting &&
        b.receiveShadows == ren.receiveShadows) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Works in two passes. The first records each mesh and its matrix, the second builds the output
// from those records alone, so the sources can be disposed of in between. Three crates with the
// same two materials and shadow settings end as two objects.
void Combine(engine::Scene& scene, const std::vector<engine::Renderer*>& renderers,
             RendererDisposeMethod disposeMethod, const std::string& newObjectName) {
  std::vector<RenderBatchData> batches;
  for (engine::Renderer* renderer : renderers) {
    if (renderer == nullptr) continue;
    auto* filter = renderer->object().getComponent<engine::MeshFilter>();
    // A renderer without a mesh is passed over before dispose, so it stays as it was.
    if (filter == nullptr || !filter->mesh) continue;
    const engine::Mat4 trs = renderer->object().localToWorld();
    const auto& materials = renderer->materials();
    for (std::size_t s = 0; s < filter->mesh->submeshCount(); ++s) {
      // Only submeshes with a material slot that holds a material take part.
      if (s >= materials.size() || !materials[s]) continue;
      const int sub = static_cast<int>(s);
      int batch = GetExistingRenderBatch(batches, materials[s], *renderer, sub);
      if (batch < 0) {
        batches.push_back({materials[s], sub, renderer->shadowCasting, renderer->receiveShadows, {}});
        batch = static_cast<int>(batches.size()) - 1;
      }
      batches[static_cast<std::size_t>(batch)].meshesWithTRS.push_back({filter->mesh, trs});
    }
    // Comes after the submesh loop, since every submesh of this renderer needs the filter's mesh.
    dispose(scene, *renderer, *filter, disposeMethod);
  }
  for (const RenderBatchData& batch : batches) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->submeshes.emplace_back();
    for (const MeshAndTRS& part : batch.meshesWithTRS) {
      // Indices count from the start of their own mesh, so they shift by the vertices already
      // merged: after a first part of 24 vertices, index 5 of the second becomes 29.
      const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
      // All the part's vertices are copied, even those its submesh does not use, so that one
      // offset is enough to keep the indices right. The w of 1 lets the matrix apply its
      // translation.
      for (const engine::Vec3& v : part.mesh->vertices)
        mesh->vertices.push_back(engine::Vec3(part.trs * engine::Vec4(v, 1.0f)));
      for (std::uint32_t i : part.mesh->submeshes[static_cast<std::size_t>(batch.submeshIndex)]) {
        mesh->submeshes.front().push_back(base + i);
      }
    }
    // Needs the complete vertex list, so it follows the loop over the parts.
    mesh->recalculateBounds();
    engine::SceneObject& out = scene.createObject(newObjectName.empty() ? kCombinedName : newObjectName);
    out.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = out.addComponent<engine::Renderer>();
    renderer.setMaterial(batch.material);
    renderer.shadowCasting = batch.shadowMode;
  }
}

}  // namespace MeshCombineUtility

void MeshCombiner::Combine() {
  std::vector<engine::Renderer*> found;
  for (const auto& parent : combineParents) {
    if (engine::SceneObject* p = parent.get()) {
      for (engine::Renderer* r : p->getComponentsInChildren<engine::Renderer>()) {
        if (r->object().getComponent<engine::MeshFilter>() != nullptr) found.push_back(r);
      }
    }
  }
  if (!useGrid) {
    MeshCombineUtility::Combine(scene(), found,
                                MeshCombineUtility::RendererDisposeMethod::DestroyRendererAndFilter,
                                "Level_Combined");
    return;
  }
  // Renderers whose bounds touch no cell are left in the list and stay unmerged in the scene.
  for (int i = 0; i < GetGridCellCount(); ++i) {
    engine::WorldBounds cell;
    if (GetGridCellBounds(i, cell)) CombineAllInBounds(cell, found);
  }
}

void MeshCombiner::CombineAllInBounds(const engine::WorldBounds& bounds,
                                      std::vector<engine::Renderer*>& validRenderers) {
  std::vector<engine::Renderer*> cell;
  // From the last to the first, so that each renderer goes to the lowest-numbered cell that touches it.
  for (std::size_t i = validRenderers.size(); i-- > 0;) {
    engine::Renderer* r = validRenderers[i];
    auto* filter = r->object().getComponent<engine::MeshFilter>();
    if (filter == nullptr || !filter->mesh) continue;
    // Touching the cell is enough, and the whole mesh goes with it, so a merged mesh can reach
    // beyond its cell.
    if (engine::worldBounds(*filter->mesh, r->object().localToWorld()).intersects(bounds)) {
      cell.push_back(r);
      // Erasing while counting down moves only entries already looked at, so none is skipped.
      validRenderers.erase(validRenderers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!cell.empty()) {
    MeshCombineUtility::Combine(
        scene(), cell, MeshCombineUtility::RendererDisposeMethod::DestroyRendererAndFilter, "Level_Combined");
  }
}

// Unpacks a cell number with z running fastest, then y, then x: at a resolution of 2, 3, 4, index
// 17 is x 1, y 1, z 1. A zero in the resolution makes the count 0, so the range check also keeps
// the divisions below from dividing by zero. On false, bounds is left untouched.
bool MeshCombiner::GetGridCellBounds(int index, engine::WorldBounds& bounds) const {
  if (index < 0 || index >= GetGridCellCount()) return false;
  const int ry = gridResolution[1];
  const int rz = gridResolution[2];
  const engine::Vec3 coordinate{static_cast<float>(index / (ry * rz)), static_cast<float>((index / rz) % ry),
                                static_cast<float>(index % rz)};
  const engine::Vec3 cellSize = gridExtents / engine::Vec3(static_cast<float>(gridResolution[0]),
                                                           static_cast<float>(ry), static_cast<float>(rz));
  const engine::Vec3 lowest = gridCenter - gridExtents * 0.5f;
  // The half step leads from a cell's corner to its middle. With the default grid the cells are 5
  // wide and the lowest corner is -5, so cell 0 is centred on -2.5 and spans -5 to 0.
  const engine::Vec3 centre = lowest + cellSize * (coordinate + 0.5f);
  bounds.min = centre - cellSize * 0.5f;
  bounds.max = centre + cellSize * 0.5f;
  return true;
}

void TakeScreenshot::onCreate() {
  if (auto* panel = screenshotPanel.get()) panel->setActive(false);
  m_IsFeatureDisable = true;
}

// Checked every frame, so the preview appears and disappears with its sprite.
void TakeScreenshot::onFrame() {
  if (auto* preview = previewImage.get()) preview->setEnabled(static_cast<bool>(preview->sprite));
}

}  // namespace game
