#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Triangle geometry: vertex positions and, per submesh, triangle indices into them (32-bit, so a
// combined level mesh may hold any number of vertices).
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::vector<std::uint32_t>> submeshes;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};

  std::size_t submeshCount() const { return submeshes.size(); }
  void recalculateBounds();
};

// The mesh a renderer on the same object draws (the renderer's placeholder shape stands in for it in
// the window).
class MeshFilter : public ComponentOf<MeshFilter> {
 public:
  std::shared_ptr<const Mesh> mesh;
};

// The world-space box around a mesh under a transform.
struct WorldBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  bool intersects(const WorldBounds& other) const {
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
  }
};
WorldBounds worldBounds(const Mesh& mesh, const Mat4& localToWorld);

}  // namespace engine
