#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// What the walkable surface is built for: the size of the walkers and the grain of the grid. Lengths in
// world units, angles in degrees.
struct NavBuildSettings {
  float cellSize = 0.2f;  // horizontal grain; finer finds narrower gaps and builds slower
  float cellHeight = 0.1f;
  float agentRadius = 0.5f;  // walls and obstacles keep walkers this far off
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;  // highest step walked up
  float maxSlope = 45.0f;
};

// World-space triangles, counter-clockwise seen from their walkable side.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
};

// Why a path could not be found.
enum class NavPathFailure {
  None,
  NoSurface,      // nothing was built
  OffTheSurface,  // the start is not on (or just above) the surface
};

// A walkable surface built once from static geometry (one tile), and the path queries on it.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces what was built. False (and nothing to walk on) when the geometry holds no walkable area.
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings);
  bool empty() const { return query_ == nullptr; }
  void clear();

  // The nearest point of the surface within `reach` horizontally (twice that vertically), if any.
  std::optional<Vec3> nearestPoint(Vec3 point, float reach = 2.0f) const;
  // The corners of the shortest path from `from` to `to`, both ends included. When `to` cannot be reached,
  // or lies off the surface however far, the path ends at the reachable point nearest to it. Empty, with
  // the reason in `failure`, when `from` is off the surface or there is none.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to, NavPathFailure* failure = nullptr) const;

 private:
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  Vec3 builtMin_{0.0f}, builtMax_{0.0f};  // for the search of a destination far off the surface
};

}  // namespace engine
