#pragma once

#include <vector>

#include "platform/core/Math.h"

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
  float minRegionArea = 2.0f;    // smaller islands are dropped (square units)
  float mergeRegionArea = 8.0f;  // smaller regions merge into neighbours
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;  // in cells
  float detailSampleDistance = 0.0f;    // 0: no height samples inside polygons (flat ground)
  float detailSampleMaxError = 1.0f;    // in cell heights
  Partition partition = Partition::Monotone;
};

// The volume of a carved obstacle: a convex footprint on the ground plane
// (x, z; any winding) and its height range.
struct NavMeshObstacleShape {
  std::vector<Vector2> footprint;
  float minY = 0.0f;
  float maxY = 0.0f;
};

// World-space triangles to walk on (a walkable triangle's normal points up)
// and the obstacles cut out of them.
struct NavMeshBuildInput {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
  std::vector<NavMeshObstacleShape> obstacles;

  void Clear() {
    vertices.clear();
    triangles.clear();
    obstacles.clear();
  }
  int AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices.size() / 3) - 1;
  }
  // A convex planar face, its corners in order; wound so it faces `outward`.
  void AddFace(const Vector3* corners, int count, const Vector3& outward);
};

// Runs the Recast pipeline over the input and produces the data of one Detour
// tile (see NavMesh::ReplaceMesh).
class NavMeshBuilder {
 public:
  // False when nothing walkable came out; `out` is then empty.
  static bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                    std::vector<unsigned char>& out);
};

}  // namespace platform
