/*
 * Computes axis-aligned boxes around a mesh's vertices, in its own space or in world space.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::recalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the box.
  boundsMin = boundsMax = vertices.front();
  for (const Vec3& v : vertices) {
    boundsMin = glm::min(boundsMin, v);
    boundsMax = glm::max(boundsMax, v);
  }
}

WorldBounds worldBounds(const Mesh& mesh, const Mat4& localToWorld) {
  WorldBounds box;
  bool first = true;
  for (const Vec3& v : mesh.vertices) {
    // Transforming each vertex, not the local box's corners, keeps the box tight under rotation.
    const Vec3 w = Vec3(localToWorld * Vec4(v, 1.0f));
    box.min = first ? w : glm::min(box.min, w);
    box.max = first ? w : glm::max(box.max, w);
    first = false;
  }
  return box;
}

}  // namespace engine
