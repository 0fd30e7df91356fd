#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

class rcContext;
struct rcHeightfield;

namespace platform {

// How the walkable area is voxelised and simplified. Distances in world units.
struct NavMeshBuildSettings {
  enum class Partition { Watershed, Monotone, Layers };

  float agentRadius = 0.4f;     // walkable area keeps this far from walls and obstacles
  float agentHeight = 2.0f;     // clearance under overhangs
  float agentClimb = 0.4f;      // highest step between walkable surfaces
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int tileSize = 64;             // cells along a tile's edge; a rebuild redoes only changed tiles
  float minRegionArea = 2.0f;    // smaller islands are dropped (square units)
  float mergeRegionArea = 8.0f;  // smaller regions merge into neighbours
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;  // in cells
  float detailSampleDistance = 0.0f;    // 0: no height samples inside polygons (flat ground)
  float detailSampleMaxError = 1.0f;    // in cell heights
  Partition partition = Partition::Layers;

  float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
  friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

// The volume of a carved obstacle: a convex footprint on the ground plane
// (x, z; any winding) and its height range.
struct NavMeshObstacleShape {
  std::vector<Vector2> footprint;
  float minY = 0.0f;
  float maxY = 0.0f;
};

// A level walkable floor: a convex outline on the ground plane (x, z) at one height.
struct NavMeshFloorShape {
  std::vector<Vector2> outline;
  float y = 0.0f;
};

// World-space geometry to walk on, and the obstacles cut out of it. Level
// floors are filled straight into the voxel grid; other surfaces go through
// triangle rasterisation (a walkable triangle's normal points up).
struct NavMeshBuildInput {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<NavMeshFloorShape> floors;
  std::vector<NavMeshObstacleShape> obstacles;

  void Clear() {
    vertices.clear();
    triangles.clear();
    floors.clear();
    obstacles.clear();
  }
  int AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices.size() / 3) - 1;
  }
  // A convex planar face, its corners in order; wound so it faces `outward`.
  void AddFace(const Vector3* corners, int count, const Vector3& outward);
};

// Runs the Recast pipeline over one square tile of a grid anchored at the
// world origin and produces the data of one Detour tile (see NavMesh).
class NavMeshBuilder {
 public:
  struct TileCoord {
    int x = 0;
    int y = 0;  // along world z
    friend auto operator<=>(const TileCoord&, const TileCoord&) = default;
  };

  explicit NavMeshBuilder(const NavMeshBuildSettings& settings) : s(settings) {}

  // Takes the zone's geometry; call before BuildTile.
  void SetInput(const NavMeshBuildInput& input);
  const Bounds& inputBounds() const { return bounds; }

  // The tile's ground area, and the larger area whose geometry shapes it.
  Bounds TileBounds(TileCoord tile) const;
  Bounds TileInfluence(TileCoord tile) const;
  TileCoord TileAt(float x, float z) const;

  // False when the tile holds nothing walkable; `out` is then empty.
  bool BuildTile(TileCoord tile, std::vector<unsigned char>& out);

 private:
  int BorderCells() const;

  NavMeshBuildSettings s;
  const NavMeshBuildInput* input = nullptr;
  Bounds bounds;
  void FillFloors(rcContext& ctx, rcHeightfield& hf, const Bounds& area, int mergeThreshold);
  bool IsOneLevel() const;

  std::vector<Bounds> triangleBounds;
  std::vector<Bounds> floorBounds;
  std::vector<Bounds> obstacleBounds;
  std::vector<int> tileTriangles;
  std::vector<unsigned char> areas;
  std::vector<float> poly;
};

}  // namespace platform
