#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace engine {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 2048;
// A polygon reference holds the tile and the polygon in 22 bits; the rest tells a stale one.
constexpr int kTileAndPolyBits = 22;
// A walker's clearance is counted in cells of height, and the grid holds at most this many.
constexpr int kMostHeightCells = 255;
constexpr float kDefaultCellHeight = 0.1f;
// Reaches of the destination's search: near the surface, then a wider look round, then the whole surface.
constexpr Vec3 kNearReach{2.0f, 4.0f, 2.0f};
constexpr Vec3 kWideReach{50.0f, 50.0f, 50.0f};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

const float* raw(const Vec3& v) {
  return &v.x;
}

dtQueryFilter walkFilter() {
  dtQueryFilter filter;
  filter.setIncludeFlags(kWalkFlag);
  filter.setExcludeFlags(0);
  return filter;
}

int bitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// The tiles to build: where the grid starts, how wide a tile is, and the span of heights each tile is
// built over, by its column and row.
using TileKey = std::pair<int, int>;
struct HeightSpan {
  float low, high;
};
struct TileLayout {
  Vec3 origin{0.0f};
  int cells = 0;  // a tile's side
  float side = 0.0f;
  std::map<TileKey, HeightSpan> tiles;
};

// Tile sides tried, in cells; besides these, one tile over every area together when it is no wider.
constexpr int kTileSides[] = {32, 48, 64, 96, 128};
constexpr int kWidestTile = 256;

TileLayout layTiles(std::span<const NavBounds> areas, const NavBounds& geometry, const rcConfig& grain,
                    int cells, float walkerHeight) {
  TileLayout layout;
  layout.cells = cells;
  layout.side = static_cast<float>(cells) * grain.cs;
  layout.origin = areas.front().min;
  for (const NavBounds& area : areas) layout.origin = glm::min(layout.origin, area.min);
  auto firstAndLast = [&](float from, float to, float origin) {
    const int first = static_cast<int>(std::floor((from - origin) / layout.side));
    const int last = std::max(first, static_cast<int>(std::ceil((to - origin) / layout.side)) - 1);
    return std::pair{first, last};
  };
  for (const NavBounds& area : areas) {
    // On the cells of height counted from the geometry's floor, whatever the area: the heights of a
    // surface then come out the same in every tile, and as they would over the whole scene.
    const float low =
        geometry.min.y +
        std::floor((std::max(area.min.y, geometry.min.y) - geometry.min.y) / grain.ch) * grain.ch;
    const float high = std::min(area.max.y, geometry.max.y) + walkerHeight;
    if (low > high) continue;
    const auto [x0, x1] = firstAndLast(area.min.x, area.max.x, layout.origin.x);
    const auto [z0, z1] = firstAndLast(area.min.z, area.max.z, layout.origin.z);
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) {
        auto [at, fresh] = layout.tiles.try_emplace({x, z}, HeightSpan{low, high});
        if (!fresh) at->second = {std::min(at->second.low, low), std::max(at->second.high, high)};
      }
    }
  }
  return layout;
}

// The layout that reads the fewest cells, borders included; of two alike, the one with fewer tiles.
TileLayout cheapestTiles(std::span<const NavBounds> areas, const NavBounds& geometry, const rcConfig& grain,
                         float walkerHeight) {
  const int border = grain.borderSize;
  NavBounds all = areas.front();
  for (const NavBounds& area : areas) all = {glm::min(all.min, area.min), glm::max(all.max, area.max)};
  const float widest = std::max(all.max.x - all.min.x, all.max.z - all.min.z);
  std::vector<int> sides(std::begin(kTileSides), std::end(kTileSides));
  const int whole = std::max(1, static_cast<int>(std::ceil(widest / grain.cs)));
  if (whole <= kWidestTile) sides.push_back(whole);
  TileLayout best;
  long bestCells = std::numeric_limits<long>::max();
  for (int cells : sides) {
    TileLayout layout = layTiles(areas, geometry, grain, cells, walkerHeight);
    const long read = static_cast<long>(layout.tiles.size()) * (cells + 2 * border) * (cells + 2 * border);
    if (read < bestCells || (read == bestCells && layout.tiles.size() < best.tiles.size())) {
      bestCells = read;
      best = std::move(layout);
    }
  }
  return best;
}

// The triangles every tile reads, with which of them can be walked on.
struct Source {
  const NavGeometry& geometry;
  std::vector<unsigned char> walkable;
};

// One tile's part of the surface as Detour reads it, or null when the tile holds nothing walkable.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// `base` holds what every tile shares; each sets its own bounds.
TileData buildTile(rcContext& context, const Source& source, const rcConfig& base, const TileLayout& layout,
                   TileKey key, HeightSpan heights, const NavBuildSettings& s) {
  rcConfig cfg = base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = layout.origin.x + static_cast<float>(key.first) * layout.side - border;
  cfg.bmin[1] = heights.low;
  cfg.bmin[2] = layout.origin.z + static_cast<float>(key.second) * layout.side - border;
  cfg.bmax[0] = layout.origin.x + static_cast<float>(key.first + 1) * layout.side + border;
  cfg.bmax[1] = heights.high;
  cfg.bmax[2] = layout.origin.z + static_cast<float>(key.second + 1) * layout.side + border;

  const NavGeometry& geometry = source.geometry;
  const float* verts = raw(geometry.vertices.front());
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  if (!rcRasterizeTriangles(&context, verts, vertexCount, geometry.indices.data(), source.walkable.data(),
                            triangleCount, *solid, cfg.walkableClimb))
    return {};
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  // No ledge filter: its test for steep ground compares floors two cells apart, and at cells a walker
  // wide a ramp it walks up (14 degrees will do) rises more than a step over two of them. The erosion
  // keeps walkers off the edge of a drop all the same.
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return {};
  solid.reset();
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return {};
  if (!rcBuildDistanceField(&context, *compact)) return {};
  if (!rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return {};
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return {};
  if (polys->npolys == 0) return {};
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return {};
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = key.first;
  params.tileY = key.second;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  TileData tile;
  if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return {};
  return tile;
}

}  // namespace

NavBuildSettings NavBuildSettings::forWalkers(float radius, float height) {
  NavBuildSettings s;
  s.cellSize = 2.0f * radius;
  s.agentRadius = radius;
  s.agentHeight = height;
  // Tall walkers take taller cells: their clearance has to fit the grid's count of cells.
  s.cellHeight = std::max(kDefaultCellHeight, height / static_cast<float>(kMostHeightCells - 5));
  return s;
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

NavBounds NavGeometry::bounds() const {
  if (vertices.empty()) return {};
  NavBounds b{vertices.front(), vertices.front()};
  for (const Vec3& v : vertices) {
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::clear() {
  query_.reset();
  mesh_.reset();
  built_ = {};
  tiles_ = 0;
}

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s,
                    std::span<const NavBounds> areas) {
  clear();
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
  if (triangleCount == 0 || s.cellSize <= 0.0f || s.cellHeight <= 0.0f) return false;
  const NavBounds everything = geometry.bounds();
  const NavBounds wholeGeometry[] = {everything};
  if (areas.empty()) areas = wholeGeometry;

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = std::min(static_cast<int>(std::ceil(s.agentHeight / cfg.ch)), kMostHeightCells);
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // Enough for the erosion and the region borders to see past the tile's edge, so tiles meet cleanly.
  cfg.borderSize = cfg.walkableRadius + 3;
  const TileLayout layout = cheapestTiles(areas, everything, cfg, s.agentHeight);
  if (layout.tiles.empty()) return false;
  cfg.tileSize = layout.cells;
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;

  dtNavMeshParams meshParams;
  std::memset(&meshParams, 0, sizeof(meshParams));
  meshParams.orig[0] = layout.origin.x;
  meshParams.orig[1] = everything.min.y;
  meshParams.orig[2] = layout.origin.z;
  meshParams.tileWidth = meshParams.tileHeight = layout.side;
  const int tileBits = bitsFor(static_cast<int>(layout.tiles.size()));
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (kTileAndPolyBits - tileBits);
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) return false;

  rcContext context(false);
  Source source{geometry, std::vector<unsigned char>(triangleCount, RC_NULL_AREA)};
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, raw(geometry.vertices.front()), vertexCount,
                          geometry.indices.data(), triangleCount, source.walkable.data());
  NavBounds built{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  int added = 0;
  for (const auto& [key, heights] : layout.tiles) {
    const TileData tile = buildTile(context, source, cfg, layout, key, heights, s);
    if (tile.data == nullptr) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data);
    if (header->polyCount > meshParams.maxPolys ||
        dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      return false;
    }
    built.min = glm::min(built.min, Vec3(header->bmin[0], header->bmin[1], header->bmin[2]));
    built.max = glm::max(built.max, Vec3(header->bmax[0], header->bmax[1], header->bmax[2]));
    ++added;
  }
  if (added == 0) return false;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  built_ = built;
  tiles_ = added;
  return true;
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point, float reach) const {
  if (!query_) return std::nullopt;
  const dtQueryFilter filter = walkFilter();
  const Vec3 extents(reach, reach * 2.0f, reach);
  dtPolyRef ref = 0;
  Vec3 nearest(0.0f);
  if (dtStatusFailed(query_->findNearestPoly(raw(point), raw(extents), &filter, &ref, &nearest.x)) ||
      ref == 0)
    return std::nullopt;
  return nearest;
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to, NavPathFailure* failure) const {
  auto fail = [failure](NavPathFailure why) {
    if (failure != nullptr) *failure = why;
    return std::vector<Vec3>{};
  };
  if (failure != nullptr) *failure = NavPathFailure::None;
  if (!query_) return fail(NavPathFailure::NoSurface);
  const dtQueryFilter filter = walkFilter();
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start(0.0f), end(0.0f);
  query_->findNearestPoly(raw(from), raw(kNearReach), &filter, &startRef, &start.x);
  if (startRef == 0) return fail(NavPathFailure::OffTheSurface);
  // A destination off the surface walks to the nearest point of it, however far: the last look reaches
  // every tile built from wherever the destination is.
  query_->findNearestPoly(raw(to), raw(kNearReach), &filter, &endRef, &end.x);
  if (endRef == 0) query_->findNearestPoly(raw(to), raw(kWideReach), &filter, &endRef, &end.x);
  if (endRef == 0) {
    const Vec3 everywhere = glm::max(glm::abs(to - built_.min), glm::abs(to - built_.max)) + Vec3(1.0f);
    query_->findNearestPoly(raw(to), raw(everywhere), &filter, &endRef, &end.x);
  }
  if (endRef == 0) return fail(NavPathFailure::NoSurface);

  dtPolyRef corridor[kMaxPathPolys];
  int corridorSize = 0;
  query_->findPath(startRef, endRef, &start.x, &end.x, &filter, corridor, &corridorSize, kMaxPathPolys);
  if (corridorSize == 0) return fail(NavPathFailure::OffTheSurface);
  if (corridor[corridorSize - 1] != endRef) {
    // Partial: aim for the point of the last reachable polygon nearest the destination.
    query_->closestPointOnPoly(corridor[corridorSize - 1], &end.x, &end.x, nullptr);
  }
  Vec3 corners[kMaxPathPolys];
  int cornerCount = 0;
  query_->findStraightPath(&start.x, &end.x, corridor, corridorSize, &corners[0].x, nullptr, nullptr,
                           &cornerCount, kMaxPathPolys);
  return std::vector<Vec3>(corners, corners + cornerCount);
}

}  // namespace engine
