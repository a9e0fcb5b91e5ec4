#pragma once

#include <memory>
#include <optional>
#include <span>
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
  // A tile's side in cells; 0 takes the side that reads the fewest cells. A build spread over frames
  // (`NavMesh::begin`) does a tile at a time, so its tiles are kept small enough for one frame.
  int tileCells = 0;

  // For walkers of one size on ground made of flat boxes: a cell as wide as a walker. Walls and edges keep
  // them a cell off, and a gap lets them through when it is about three of them wide; the ground itself
  // loses nothing at that grain, only the few obstacles on it are rounded out to the cells.
  static NavBuildSettings forWalkers(float radius, float height);
};

// A box of the world, corners at its least and greatest x, y and z.
struct NavBounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// World-space triangles, counter-clockwise seen from their walkable side.
struct NavGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  void addTriangle(Vec3 a, Vec3 b, Vec3 c);
  // Of every vertex; all zero when there are none.
  NavBounds bounds() const;
};

// Why a path could not be found.
enum class NavPathFailure {
  None,
  NoSurface,      // nothing was built
  OffTheSurface,  // the start is not on (or just above) the surface
};

// A walkable surface built from static geometry, and the path queries on it.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces what was built, over `areas` (everything the geometry covers when there are none), from
  // their floors to a walker's height above their tops. It is built in square tiles, and only the tiles
  // that meet an area: their size is the one that reads the fewest cells, since each tile also reads a
  // border a few cells wide round it (one tile for one compact area, smaller ones for areas far apart).
  // False (and nothing to walk on) when the areas hold no walkable surface.
  bool build(const NavGeometry& geometry, const NavBuildSettings& settings,
             std::span<const NavBounds> areas = {});
  // The same build in steps: `begin` lays out the tiles, each `buildTiles` builds up to `count` more, and
  // the surface can be walked on once the last is built (until then it is empty). False from `begin` when
  // there is nothing to build, from `buildTiles` when the build failed or was already done.
  bool begin(NavGeometry geometry, const NavBuildSettings& settings, std::span<const NavBounds> areas = {});
  bool buildTiles(int count);
  bool building() const { return pending_ != nullptr; }
  bool empty() const { return query_ == nullptr; }
  void clear();
  int tileCount() const { return tiles_; }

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
  struct Pending;  // a build begun and not finished
  bool finish();
  std::unique_ptr<Pending> pending_;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  NavBounds built_;  // the tiles built, for the search of a destination far off the surface
  int tiles_ = 0;
};

}  // namespace engine
