#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 2048;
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

}  // namespace

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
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
}

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s) {
  clear();
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.indices.size() / 3);
  if (triangleCount == 0) return false;
  const float* verts = raw(geometry.vertices.front());

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext context(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertexCount, geometry.indices.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, verts, vertexCount, geometry.indices.data(), areas.data(),
                            triangleCount, *solid, cfg.walkableClimb))
    return false;
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return false;
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return false;
  if (!rcBuildDistanceField(&context, *compact)) return false;
  if (!rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return false;
  if (polys->npolys == 0) return false;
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
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return false;

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return false;
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  builtMin_ = Vec3(polys->bmin[0], polys->bmin[1], polys->bmin[2]);
  builtMax_ = Vec3(polys->bmax[0], polys->bmax[1], polys->bmax[2]);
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
  // all of the surface from wherever the destination is.
  query_->findNearestPoly(raw(to), raw(kNearReach), &filter, &endRef, &end.x);
  if (endRef == 0) query_->findNearestPoly(raw(to), raw(kWideReach), &filter, &endRef, &end.x);
  if (endRef == 0) {
    const Vec3 everywhere = glm::max(glm::abs(to - builtMin_), glm::abs(to - builtMax_)) + Vec3(1.0f);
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
