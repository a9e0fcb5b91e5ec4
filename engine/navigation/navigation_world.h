#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

// Where a scene's walkers walk, and what they are: the scene's walkable surface is built over the tiles
// these areas meet (a walker's height above their tops), at the grain of `settings`, when the scene has
// loaded. Without areas the whole scene is built. One to a scene; on any of its objects.
class NavigationArea : public ComponentOf<NavigationArea> {
 public:
  NavBuildSettings settings;
  std::vector<NavBounds> areas;
  // Built a tile a frame from the first frame after the load rather than as it loads, for a scene whose
  // walkers set off well after it starts: its load stays as cheap as the scene without them, and no frame
  // pays for more than one tile. A path asked for before the last tile finishes the build there and then.
  bool overFrames = false;
};

// The walkable surface of the active scene, built from its static colliders (boxes and meshes that no
// body moves, triggers left out): while a scene with a `NavigationArea` or with agents loads (or over the
// frames after, as its area asks), on the first path asked for in any other scene, and again on request. Mesh
// triangles count with the winding physics uses: counter-clockwise seen from the side that can be walked on.
class NavigationWorld : public EngineSystem {
 public:
  NavBuildSettings settings;  // for scenes without a NavigationArea of their own

  // Builds the surface again from the scene as it is now. False when nothing is walkable.
  bool rebuild(Scene& scene);
  const NavMesh& mesh() const { return mesh_; }
  // Moves on whenever the surface is built again or dropped: a path planned before may cross what is
  // no longer there.
  std::uint64_t revision() const { return revision_; }
  std::vector<Vec3> findPath(Scene& scene, Vec3 from, Vec3 to, NavPathFailure* failure = nullptr);
  std::optional<Vec3> nearestPoint(Scene& scene, Vec3 point, float reach = 2.0f);

  // The triangles the surface is built from: every static box and mesh collider of the scene.
  static NavGeometry gather(const Scene& scene);

  void onFrameEnd(Engine& engine) override;
  void onSceneLoaded(Engine& engine, Scene& scene) override;
  void onSceneEnding(Engine& engine, Scene& scene) override;

 private:
  // Begins the build of the scene's surface, and finishes it unless `overFrames`.
  bool build(Scene& scene, bool overFrames);
  void buildTile();
  void ensureBuilt(Scene& scene);

  NavMesh mesh_;
  bool stale_ = true;
  std::uint64_t revision_ = 0;
};

// The navigation of the engine a component belongs to, or null when it is not installed.
NavigationWorld* navigationOf(const Component& component);

}  // namespace engine
