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

// The layout that reads the fewest cells, borders included; of two alike, the one with fewer tiles. With
// `fixedSide` the one of tiles that wide.
TileLayout cheapestTiles(std::span<const NavBounds> areas, const NavBounds& geometry, const rcConfig& grain,
                         float walkerHeight, int fixedSide) {
  const int border = grain.borderSize;
  NavBounds all = areas.front();
  for (const NavBounds& area : areas) all = {glm::min(all.min, area.min), glm::max(all.max, area.max)};
  const float widest = std::max(all.max.x - all.min.x, all.max.z - all.min.z);
  std::vector<int> sides(std::begin(kTileSides), std::end(kTileSides));
  const int whole = std::max(1, static_cast<int>(std::ceil(widest / grain.cs)));
  if (whole <= kWidestTile) sides.push_back(whole);
  if (fixedSide > 0) sides.assign(1, fixedSide);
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

// The triangles a tile reads, with which of them can be walked on.
struct TileTriangles {
  std::vector<int> indices;
  std::vector<unsigned char> walkable;
};

// Each tile's share of the triangles: those whose bounds reach into it or its border, in their order.
// The others would each be tested and thrown away again by every tile.
std::map<TileKey, TileTriangles> shareTriangles(const NavGeometry& geometry,
                                                std::span<const unsigned char> walkable,
                                                const TileLayout& layout, float border) {
  std::map<TileKey, TileTriangles> shares;
  if (layout.tiles.empty()) return shares;
  TileKey least = layout.tiles.begin()->first, most = least;
  for (const auto& [key, heights] : layout.tiles) {
    least = {std::min(least.first, key.first), std::min(least.second, key.second)};
    most = {std::max(most.first, key.first), std::max(most.second, key.second)};
  }
  auto column = [&](float at, float origin) {
    return static_cast<int>(std::floor((at - origin) / layout.side));
  };
  for (std::size_t t = 0; t + 2 < geometry.indices.size(); t += 3) {
    const Vec3& a = geometry.vertices[geometry.indices[t]];
    const Vec3& b = geometry.vertices[geometry.indices[t + 1]];
    const Vec3& c = geometry.vertices[geometry.indices[t + 2]];
    const Vec3 low = glm::min(a, glm::min(b, c)) - Vec3(border);
    const Vec3 high = glm::max(a, glm::max(b, c)) + Vec3(border);
    const int x0 = std::max(least.first, column(low.x, layout.origin.x));
    const int x1 = std::min(most.first, column(high.x, layout.origin.x));
    const int z0 = std::max(least.second, column(low.z, layout.origin.z));
    const int z1 = std::min(most.second, column(high.z, layout.origin.z));
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) {
        if (!layout.tiles.contains({x, z})) continue;
        TileTriangles& share = shares[{x, z}];
        share.indices.insert(share.indices.end(), geometry.indices.begin() + static_cast<long>(t),
                             geometry.indices.begin() + static_cast<long>(t) + 3);
        share.walkable.push_back(walkable[t / 3]);
      }
    }
  }
  return shares;
}

// One tile's part of the surface as Detour reads it, or null when the tile holds nothing walkable.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// `base` holds what every tile shares; each sets its own bounds.
TileData buildTile(rcContext& context, const NavGeometry& geometry, const TileTriangles& triangles,
                   const rcConfig& base, const TileLayout& layout, TileKey key, HeightSpan heights,
                   const NavBuildSettings& s) {
  rcConfig cfg = base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = layout.origin.x + static_cast<float>(key.first) * layout.side - border;
  cfg.bmin[1] = heights.low;
  cfg.bmin[2] = layout.origin.z + static_cast<float>(key.second) * layout.side - border;
  cfg.bmax[0] = layout.origin.x + static_cast<float>(key.first + 1) * layout.side + border;
  cfg.bmax[1] = heights.high;
  cfg.bmax[2] = layout.origin.z + static_cast<float>(key.second + 1) * layout.side + border;

  if (triangles.walkable.empty()) return {};
  const float* verts = raw(geometry.vertices.front());
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(triangles.walkable.size());
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  if (!rcRasterizeTriangles(&context, verts, vertexCount, triangles.indices.data(), triangles.walkable.data(),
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
  pending_.reset();
  query_.reset();
  mesh_.reset();
  built_ = {};
  tiles_ = 0;
}

struct NavMesh::Pending {
  NavGeometry geometry;
  std::map<TileKey, TileTriangles> triangles;
  rcConfig cfg;
  NavBuildSettings settings;
  TileLayout layout;
  std::map<TileKey, HeightSpan>::const_iterator next;
  int maxPolys = 0;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  rcContext context{false};
  NavBounds built{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
  int added = 0;
};

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s,
                    std::span<const NavBounds> areas) {
  if (!begin(geometry, s, areas)) return false;
  return buildTiles(std::numeric_limits<int>::max());
}

bool NavMesh::begin(NavGeometry geometry, const NavBuildSettings& s, std::span<const NavBounds> areas) {
  clear();
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
  if (triangleCount == 0 || s.cellSize <= 0.0f || s.cellHeight <= 0.0f) return false;
  const NavBounds everything = geometry.bounds();
  const NavBounds wholeGeometry[] = {everything};
  if (areas.empty()) areas = wholeGeometry;

  auto pending = std::make_unique<Pending>();
  rcConfig& cfg = pending->cfg;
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
  pending->layout = cheapestTiles(areas, everything, cfg, s.agentHeight, s.tileCells);
  const TileLayout& layout = pending->layout;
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
  pending->maxPolys = meshParams.maxPolys;
  pending->mesh.reset(dtAllocNavMesh());
  if (!pending->mesh || dtStatusFailed(pending->mesh->init(&meshParams))) return false;

  std::vector<unsigned char> walkable(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&pending->context, cfg.walkableSlopeAngle, raw(geometry.vertices.front()),
                          vertexCount, geometry.indices.data(), triangleCount, walkable.data());
  pending->triangles =
      shareTriangles(geometry, walkable, layout, static_cast<float>(cfg.borderSize) * cfg.cs + cfg.cs);
  pending->geometry = std::move(geometry);
  pending->settings = s;
  pending->next = layout.tiles.begin();
  pending_ = std::move(pending);
  return true;
}

bool NavMesh::buildTiles(int count) {
  if (!pending_) return false;
  Pending& p = *pending_;
  for (; count > 0 && p.next != p.layout.tiles.end(); --count, ++p.next) {
    const auto& [key, heights] = *p.next;
    static const TileTriangles kNone;
    const auto share = p.triangles.find(key);
    const TileData tile = buildTile(p.context, p.geometry, share == p.triangles.end() ? kNone : share->second,
                                    p.cfg, p.layout, key, heights, p.settings);
    if (tile.data == nullptr) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data);
    if (header->polyCount > p.maxPolys ||
        dtStatusFailed(p.mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile.data);
      pending_.reset();
      return false;
    }
    p.built.min = glm::min(p.built.min, Vec3(header->bmin[0], header->bmin[1], header->bmin[2]));
    p.built.max = glm::max(p.built.max, Vec3(header->bmax[0], header->bmax[1], header->bmax[2]));
    ++p.added;
  }
  return p.next != p.layout.tiles.end() || finish();
}

// Hands the tiles built to the queries, or drops the build when none held anything walkable.
bool NavMesh::finish() {
  std::unique_ptr<Pending> p = std::move(pending_);
  if (p->added == 0) return false;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(p->mesh.get(), kQueryNodes))) return false;
  mesh_ = std::move(p->mesh);
  query_ = std::move(query);
  built_ = p->built;
  tiles_ = p->added;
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
