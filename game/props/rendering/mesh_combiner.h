#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace game {

// Merges many static meshes into few: one output object per material, submesh and shadow setting.
namespace MeshCombineUtility {

enum class RendererDisposeMethod {
  DestroyGameObject,
  DestroyRendererAndFilter,
  DisableGameObject,
  DisableRenderer
};

struct MeshAndTRS {
  std::shared_ptr<const engine::Mesh> mesh;
  engine::Mat4 trs{1.0f};
};

struct RenderBatchData {
  engine::Handle<engine::Material> material;
  int submeshIndex = 0;
  engine::ShadowCasting shadowMode = engine::ShadowCasting::On;
  bool receiveShadows = true;
  std::vector<MeshAndTRS> meshesWithTRS;
};

// The first batch of the same material, submesh, shadow casting and receive-shadows as the renderer's, or -1.
int GetExistingRenderBatch(const std::vector<RenderBatchData>& renderBatches,
                           const engine::Handle<engine::Material>& mat, const engine::Renderer& ren,
                           int submeshIndex);
void Combine(engine::Scene& scene, const std::vector<engine::Renderer*>& renderers,
             RendererDisposeMethod disposeMethod, const std::string& newObjectName);

}  // namespace MeshCombineUtility

class MeshCombiner : public engine::ComponentOf<MeshCombiner> {
 public:
  std::vector<engine::Handle<engine::SceneObject>> combineParents;
  bool useGrid = false;
  engine::Vec3 gridCenter{0.0f};
  engine::Vec3 gridExtents{10.0f, 10.0f, 10.0f};  // the grid box's full size
  std::array<int, 3> gridResolution{2, 2, 2};

  void onStart() override { Combine(); }
  void Combine();
  void CombineAllInBounds(const engine::WorldBounds& bounds, std::vector<engine::Renderer*>& validRenderers);
  int GetGridCellCount() const { return gridResolution[0] * gridResolution[1] * gridResolution[2]; }
  bool GetGridCellBounds(int index, engine::WorldBounds& bounds) const;
};

// The screenshot panel: screen capture stays switched off in this game.
class TakeScreenshot : public engine::ComponentOf<TakeScreenshot> {
 public:
  engine::Handle<engine::SceneObject> screenshotPanel;
  engine::Handle<engine::Image> previewImage;

  void onCreate() override;
  void onFrame() override;
  bool featureDisabled() const { return m_IsFeatureDisable; }

 private:
  bool m_IsFeatureDisable = false;
};

}  // namespace game
