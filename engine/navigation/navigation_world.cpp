/*
 * Keeps a walkable surface in step with the active scene: static colliders become world triangles,
 * the mesh is begun from them, and its tiles are built at once or one at each frame's end. Queries
 * first pass through ensureBuilt, which rebuilds a stale surface and finishes a half-built one, so
 * a query may cost a whole build. Loading and ending a scene mark the surface stale and a build
 * clears the mark, while the revision rises at the start of a build and when a scene ends.
 */
#include "engine/navigation/navigation_world.h"

#include <array>
#include <limits>
#include <variant>

#include "engine/navigation/nav_agent.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// The six faces of a box, each as a quad wound outwards.
void addBox(NavGeometry& geometry, const Collider& collider, const BoxShape& box) {
  const SceneObject& object = collider.object();
  const Vec3 center = collider.worldCenter();
  const Quat rotation = object.rotation();
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // Taken cyclically, so u cross v points along +axis: for axis 1, u is z and v is x, and the
      // quad faces up. The order is then right for side 1 and gets flipped for side -1.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::array<Vec3, 4> quad;
      const std::array<std::pair<float, float>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
      for (int i = 0; i < 4; ++i) {
        Vec3 local(0.0f);
        local[axis] = side * box.halfExtents[axis];
        local[u] = signs[i].first * box.halfExtents[u];
        local[v] = signs[i].second * box.halfExtents[v];
        quad[i] = center + rotation * local;
      }
      Vec3 outward(0.0f);
      outward[axis] = side;
      // The order above turns one way for u, v; flip it where that points into the box.
      if (glm::dot(glm::cross(quad[1] - quad[0], quad[2] - quad[0]), rotation * outward) < 0.0f) {
        std::swap(quad[1], quad[3]);
      }
      geometry.addTriangle(quad[0], quad[1], quad[2]);
      geometry.addTriangle(quad[0], quad[2], quad[3]);
    }
  }
}

void addMesh(NavGeometry& geometry, const Collider& collider, const MeshShape& shape) {
  if (!shape.mesh) return;
  const TriangleMesh& mesh = *shape.mesh;
  const Mat4 toWorld = collider.object().localToWorld();
  auto world = [&](std::uint32_t i) { return Vec3(toWorld * Vec4(mesh.vertices[i], 1.0f)); };
  // Indices left over after the last full triple are ignored.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // An index past the vertices drops its triangle alone; world() would otherwise read out of
    // bounds.
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    geometry.addTriangle(world(a), world(b), world(c));
  }
}

}  // namespace

NavigationWorld* navigationOf(const Component& component) {
  return component.engine().system<NavigationWorld>();
}

NavGeometry NavigationWorld::gather(const Scene& scene) {
  NavGeometry geometry;
  for (const Collider* collider : scene.findComponents<Collider>()) {
    if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody() != nullptr) continue;
    if (dynamic_cast<const CharacterMover*>(collider) != nullptr) continue;
    const ColliderShape shape = collider->worldShape();
    // Spheres and capsules match neither test and add no triangles.
    if (const auto* box = std::get_if<BoxShape>(&shape)) addBox(geometry, *collider, *box);
    if (const auto* mesh = std::get_if<MeshShape>(&shape)) addMesh(geometry, *collider, *mesh);
  }
  return geometry;
}

bool NavigationWorld::rebuild(Scene& scene) {
  return build(scene, false);
}

bool NavigationWorld::build(Scene& scene, bool overFrames) {
  // Cleared before the outcome is known, so a scene with nothing walkable isn't gathered again on
  // every query.
  stale_ = false;
  ++revision_;
  const NavigationArea* area = scene.findComponent<NavigationArea>();
  const bool begun = area == nullptr ? mesh_.begin(gather(scene), settings)
                                     : mesh_.begin(gather(scene), area->settings, area->areas);
  // With overFrames this returns once the tiles are laid out; the surface stays empty until
  // onFrameEnd or a query builds the last one.
  return begun && (overFrames || mesh_.buildTiles(std::numeric_limits<int>::max()));
}

void NavigationWorld::buildTile() {
  mesh_.buildTiles(1);
}

void NavigationWorld::ensureBuilt(Scene& scene) {
  if (stale_) rebuild(scene);
  // Finds a build still pending when the scene was loaded with overFrames; the tiles left are all
  // built within this call.
  if (mesh_.building()) mesh_.buildTiles(std::numeric_limits<int>::max());
}

std::vector<Vec3> NavigationWorld::findPath(Scene& scene, Vec3 from, Vec3 to, NavPathFailure* failure) {
  ensureBuilt(scene);
  return mesh_.findPath(from, to, failure);
}

std::optional<Vec3> NavigationWorld::nearestPoint(Scene& scene, Vec3 point, float reach) {
  ensureBuilt(scene);
  return mesh_.nearestPoint(point, reach);
}

// Built with the scene, so that the first walker to set off waits for nothing: scenes whose walkers come
// later say so with their area. Scenes with neither wait until something asks.
void NavigationWorld::onSceneLoaded(Engine& /*engine*/, Scene& scene) {
  stale_ = true;
  const NavigationArea* area = scene.findComponent<NavigationArea>();
  if (area != nullptr || scene.findComponent<NavAgent>() != nullptr)
    build(scene, area != nullptr && area->overFrames);
}

void NavigationWorld::onFrameEnd(Engine& /*engine*/) {
  if (mesh_.building()) buildTile();
}

void NavigationWorld::onSceneEnding(Engine& /*engine*/, Scene& /*scene*/) {
  mesh_.clear();
  stale_ = true;
  ++revision_;
}

}  // namespace engine
