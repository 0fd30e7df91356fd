/*
 * Turns walkable geometry and obstacle shapes into the binary data of one Detour tile at a time.
 * SetInput keeps a pointer to the input and caches one box per triangle, floor and obstacle,
 * matched by index, so the input must outlive the builder and stay unchanged until SetInput runs
 * again. BuildTile picks what touches the tile plus its border, voxelises it, cuts obstacles,
 * erodes by the agent radius and then goes through regions, contours and polygons to Detour. The
 * scratch vectors are members reused from tile to tile, so one builder can't build two tiles at
 * once.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace platform {
namespace {

// Recast objects come from its own allocator and must go back through the matching rcFree
// function, which these deleters do on every early return of BuildTile.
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

constexpr unsigned short WalkFlag = 1;  // the default query filter passes any non-zero flag
constexpr int MaxVertsPerPoly = 6;

// Boxes that merely touch count as overlapping. Height is left out because a tile covers the full
// vertical extent of the input.
bool OverlapsXZ(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}

}  // namespace

// The first three corners give the normal, and a normal pointing away from `outward` swaps the
// last two indices of each triangle. Four corners become the fan (0,1,2), (0,2,3), or (0,2,1),
// (0,3,2) when flipped, offset by the vertices already present. A fan covers the face correctly
// only if it is convex.
void NavMeshBuildInput::AddFace(const Vector3* corners, int count, const Vector3& outward) {
  if (count < 3) return;
  const Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  const bool flip = glm::dot(normal, outward) < 0.0f;
  const int first = static_cast<int>(vertices.size() / 3);
  for (int i = 0; i < count; ++i) AddVertex(corners[i]);
  for (int i = 1; i + 1 < count; ++i) {
    triangles.push_back(first);
    triangles.push_back(first + (flip ? i + 1 : i));
    triangles.push_back(first + (flip ? i : i + 1));
  }
}

void NavMeshBuilder::SetInput(const NavMeshBuildInput& value) {
  input = &value;
  triangleBounds.clear();
  floorBounds.clear();
  obstacleBounds.clear();
  // The box starts inverted, so the first thing encapsulated sets both extremes.
  bounds = {Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
  const std::vector<float>& v = value.vertices;
  // The t + 2 test ignores an incomplete triangle at the end of the index list.
  for (size_t t = 0; t + 2 < value.triangles.size(); t += 3) {
    Bounds b{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
    for (size_t k = 0; k < 3; ++k) {
      const size_t i = static_cast<size_t>(value.triangles[t + k]) * 3;
      b.Encapsulate(Vector3(v[i], v[i + 1], v[i + 2]));
    }
    triangleBounds.push_back(b);
    bounds.Encapsulate(b);
  }
  for (const NavMeshFloorShape& f : value.floors) {
    // Height is fixed at the floor's y, and the outline widens only x and z. A Vector2's y holds
    // world z here.
    Bounds b{Vector3(std::numeric_limits<float>::max(), f.y, std::numeric_limits<float>::max()),
             Vector3(std::numeric_limits<float>::lowest(), f.y, std::numeric_limits<float>::lowest())};
    for (const Vector2& p : f.outline) {
      b.min.x = std::min(b.min.x, p.x);
      b.min.z = std::min(b.min.z, p.y);
      b.max.x = std::max(b.max.x, p.x);
      b.max.z = std::max(b.max.z, p.y);
    }
    floorBounds.push_back(b);
    bounds.Encapsulate(b);
  }
  for (const NavMeshObstacleShape& o : value.obstacles) {
    Bounds b{Vector3(std::numeric_limits<float>::max(), o.minY, std::numeric_limits<float>::max()),
             Vector3(std::numeric_limits<float>::lowest(), o.maxY, std::numeric_limits<float>::lowest())};
    for (const Vector2& p : o.footprint) {
      b.min.x = std::min(b.min.x, p.x);
      b.min.z = std::min(b.min.z, p.y);
      b.max.x = std::max(b.max.x, p.x);
      b.max.z = std::max(b.max.z, p.y);
    }
    // Obstacles don't widen `bounds`, since they only remove area: the height range comes from
    // triangles and floors alone.
    obstacleBounds.push_back(b);
  }
}

// Cells whose centre lies inside a floor's outline get a walkable span at its
// height, as rasterising its triangles would give, for a fraction of the work.
void NavMeshBuilder::FillFloors(rcContext& ctx, rcHeightfield& hf, const Bounds& area, int mergeThreshold) {
  const float ics = 1.0f / hf.cs;
  const float ich = 1.0f / hf.ch;
  for (size_t f = 0; f < input->floors.size(); ++f) {
    const NavMeshFloorShape& floor = input->floors[f];
    if (floor.outline.size() < 3 || !OverlapsXZ(floorBounds[f], area)) continue;
    const float sy = floor.y - hf.bmin[1];
    // Height becomes a range of voxel cells above the grid's bottom. With cells 0.5 high, a floor
    // 1.0 up gives 2 for both floor and ceil, so the lower limit of smin + 1 makes the span 2 to 3
    // instead of empty.
    const int smin = std::clamp(static_cast<int>(std::floor(sy * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax = std::clamp(static_cast<int>(std::ceil(sy * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
    // Rows are limited to the grid, because a floor may reach far beyond this tile.
    const int z0 = std::max(0, static_cast<int>(std::floor((floorBounds[f].min.z - hf.bmin[2]) * ics)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((floorBounds[f].max.z - hf.bmin[2]) * ics)));
    const size_t n = floor.outline.size();
    for (int z = z0; z <= z1; ++z) {
      // The outline is convex: the row's centre line crosses it in one interval.
      const float cz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
      float xmin = std::numeric_limits<float>::max();
      float xmax = std::numeric_limits<float>::lowest();
      for (size_t i = 0; i < n; ++i) {
        const Vector2& a = floor.outline[i];
        const Vector2& b = floor.outline[(i + 1) % n];
        // Each edge is half-open: an end on the line counts as below it, so a corner shared by two
        // edges isn't missed. Edges parallel to the row never pass, which keeps the division below
        // away from zero.
        if ((a.y <= cz && b.y > cz) || (b.y <= cz && a.y > cz)) {
          const float x = a.x + (cz - a.y) / (b.y - a.y) * (b.x - a.x);
          xmin = std::min(xmin, x);
          xmax = std::max(xmax, x);
        }
      }
      // A row that crosses no edge still has its inverted start values.
      if (xmin > xmax) continue;
      // Rounds to cells whose centre, at x + 0.5, lies in the interval. From 1.2 to 3.7 cells,
      // ceil(0.7) = 1 and floor(3.2) = 3, so cells 1 to 3 with centres 1.5 to 3.5 are filled.
      const int x0 = std::max(0, static_cast<int>(std::ceil((xmin - hf.bmin[0]) * ics - 0.5f)));
      const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((xmax - hf.bmin[0]) * ics - 0.5f)));
      for (int x = x0; x <= x1; ++x) {
        rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                  RC_WALKABLE_AREA, mergeThreshold);
      }
    }
  }
}

bool NavMeshBuilder::IsOneLevel() const {
  // Ledges only arise between floors at different heights; on one level the
  // erosion from the area's border does the same job.
  if (!input->triangles.empty()) return false;
  // The first floor is the reference, with half a cell height of tolerance. Without floors the
  // loop doesn't run, so front() isn't called on an empty list. The answer covers the whole input,
  // not just the current tile.
  for (const NavMeshFloorShape& f : input->floors) {
    if (std::fabs(f.y - input->floors.front().y) > s.cellHeight * 0.5f) return false;
  }
  return true;
}

int NavMeshBuilder::BorderCells() const {
  // Erosion must see the geometry beyond the tile's edge.
  return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

// With 64 cells of 0.2 a tile is 12.8 wide, so tile x = 1 spans 12.8 to 25.6. All tiles share the
// input's vertical extent, which keeps their height grids aligned, and the agent height on top
// leaves headroom above the highest surface.
Bounds NavMeshBuilder::TileBounds(TileCoord tile) const {
  const float w = s.tileWorldSize();
  return {{static_cast<float>(tile.x) * w, bounds.min.y, static_cast<float>(tile.y) * w},
          {static_cast<float>(tile.x + 1) * w, bounds.max.y + s.agentHeight, static_cast<float>(tile.y + 1) * w}};
}

// Must match the grid size in BuildTile: 5 border cells of 0.2 add 1.0 per side, and 12.8 + 2.0 =
// 14.8 is exactly 64 + 10 cells.
Bounds NavMeshBuilder::TileInfluence(TileCoord tile) const {
  Bounds b = TileBounds(tile);
  const float border = static_cast<float>(BorderCells()) * s.cellSize;
  b.min.x -= border;
  b.min.z -= border;
  b.max.x += border;
  b.max.z += border;
  return b;
}

NavMeshBuilder::TileCoord NavMeshBuilder::TileAt(float x, float z) const {
  const float w = s.tileWorldSize();
  // floor rather than a plain cast, which rounds towards zero: x = -0.1 belongs to tile -1, not 0.
  return {static_cast<int>(std::floor(x / w)), static_cast<int>(std::floor(z / w))};
}

// Clears `out` first and fills it only at the very end, so each false return leaves it empty.
// False means either nothing walkable or a failed Recast or Detour step; callers can't tell them
// apart.
bool NavMeshBuilder::BuildTile(TileCoord tile, std::vector<unsigned char>& out) {
  out.clear();
  if (input == nullptr) return false;
  const Bounds area = TileInfluence(tile);
  tileTriangles.clear();
  for (size_t t = 0; t < triangleBounds.size(); ++t) {
    // Only indices are gathered. They still point into the input's full vertex array, so that is
    // what the Recast calls below receive.
    if (OverlapsXZ(triangleBounds[t], area)) {
      for (size_t k = 0; k < 3; ++k) tileTriangles.push_back(input->triangles[t * 3 + k]);
    }
  }
  bool anyFloor = false;
  for (const Bounds& b : floorBounds) anyFloor = anyFloor || OverlapsXZ(b, area);
  if (tileTriangles.empty() && !anyFloor) return false;
  const int vertexCount = static_cast<int>(input->vertices.size() / 3);
  const int triangleCount = static_cast<int>(tileTriangles.size() / 3);

  // False turns off the context's logging and timers.
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Limits are rounded to the strict side: clearance and radius up, climb down. A radius of 0.5 on
  // 0.2 cells becomes 3 cells, and a climb of 0.45 on 0.1 cells becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // World areas become cell counts: 2.0 square units on 0.5 cells is 2.0 / 0.25 = 8 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = MaxVertsPerPoly;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = BorderCells();
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Copies three floats starting at x, which relies on x, y and z lying next to each other in
  // Vector3.
  std::memcpy(cfg.bmin, &area.min.x, sizeof(cfg.bmin));
  std::memcpy(cfg.bmax, &area.max.x, sizeof(cfg.bmax));

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // Floors and triangles go into the same heightfield, so where they overlap their spans merge.
  FillFloors(ctx, *solid, area, cfg.walkableClimb);
  if (triangleCount > 0) {
    // rcMarkWalkableTriangles writes only the triangles that are flat enough, so the rest must
    // already be null; otherwise values from the previous tile would remain.
    areas.assign(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input->vertices.data(), vertexCount, tileTriangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, input->vertices.data(), vertexCount, tileTriangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
      return false;
    }
  }
  if (!IsOneLevel()) {
    // This pass makes spans walkable while the next two take walkability away. Run later, it could
    // restore spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  }

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The later steps read only the compact field, so the voxel spans can be freed now.
  solid.reset();

  // Obstacles are cut before erosion so the walkable area keeps the agent
  // radius away from them too. A floor counts as covered when an agent
  // standing on it would reach into the obstacle's height range.
  for (size_t i = 0; i < input->obstacles.size(); ++i) {
    const NavMeshObstacleShape& o = input->obstacles[i];
    if (o.footprint.size() < 3 || !OverlapsXZ(obstacleBounds[i], area)) continue;
    poly.clear();
    // Recast wants x, y, z per corner but tests the footprint in x and z only; the heights come
    // from the separate range arguments.
    for (const Vector2& p : o.footprint) poly.insert(poly.end(), {p.x, o.minY, p.y});
    // With an agent 2.0 high, an obstacle from 1.0 to 3.0 clears the range -1.0 to 3.0: a floor at
    // 0 is cut, one at 3.5 stays.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()), o.minY - s.agentHeight, o.maxY,
                         RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

  // Only watershed needs the distance field, and the layer partition takes no merge area. The
  // border size keeps the extra cells around the tile from becoming polygons.
  switch (s.partition) {
    case NavMeshBuildSettings::Partition::Watershed:
      if (!rcBuildDistanceField(&ctx, *chf)) return false;
      if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
      break;
    case NavMeshBuildSettings::Partition::Monotone:
      if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
      break;
    case NavMeshBuildSettings::Partition::Layers:
      if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return false;
      break;
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  if (contours->nconts == 0) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return false;
  if (pmesh->npolys == 0) return false;
  // Recast leaves the flags to the caller, and Detour's query filter rejects a polygon whose flags
  // are zero.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;

  // Without height samples Detour triangulates the polygons itself, which is
  // all flat ground needs (and the packaged Recast crashes on a sample
  // distance of 0).
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh;
  if (cfg.detailSampleDist > 0.9f * cfg.cs) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
      return false;
    }
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  // If there is no detail mesh these fields stay null from the zero initialisation, which is how
  // Detour knows to make its own triangles.
  if (dmesh) {
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
  }
  // Detour takes these in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tile.x;
  params.tileY = tile.y;
  // The contour step already took the border off these bounds, and the polygon vertices are
  // relative to them. The padded cfg.bmin would shift the tile by the border width.
  std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return false;
  // Detour allocated the buffer, so it is copied out and returned through dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace platform
