#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace platform {

class NavMeshAgent;

// Reference to a polygon of the live mesh; goes stale when the mesh is rebuilt
// (compare version()).
using NavPolyRef = uint32_t;

// One square tile of mesh data, at tile coordinates (x, y) of a grid anchored
// at the world origin (y runs along world z). Empty data removes the tile.
struct NavMeshTileData {
  int x = 0;
  int y = 0;
  std::vector<unsigned char> data;
};

// The engine's live navigation mesh and the crowd that steers every
// NavMeshAgent on it. One mesh at a time, made of tiles: NavMeshSurface
// replaces the tiles whose geometry changed, in place; agents on replaced tiles
// are projected onto the new ones, and agents whose way may have changed replan.
//
// The crowd advances in Engine::Phase::Timers, after Update and the routines:
// destinations set during Update are planned in the same frame, agents' objects
// are at their new places before LateUpdate, and the next frame's trigger pass
// sees them there.
class NavMesh : public EngineModule {
 public:
  enum class PathStatus { Complete, Partial, Invalid };

  explicit NavMesh(Engine& engine);
  ~NavMesh() override;

  static NavMesh& Get();
  static NavMesh* Find();

  bool hasMesh() const { return !tiles.empty(); }
  // Changes with every change of tiles, so cached polygon references can be dropped.
  uint32_t version() const { return meshVersion; }
  // Changes when the mesh is cleared or set up for another tile size: a
  // surface's record of what it built is then void.
  uint32_t generation() const { return meshGeneration; }
  int polygonCount() const;
  size_t tileCount() const { return tiles.size(); }
  const Bounds& bounds() const { return meshBounds; }

  // Edge length of the tiles in world units; a different size clears the mesh.
  float tileWorldSize() const { return tileSize; }
  void Configure(float tileWorldSize);
  void Clear();
  // Installs, replaces or removes the given tiles (see NavMeshTileData).
  // False when a tile was refused; the others are still applied.
  bool ReplaceTiles(std::vector<NavMeshTileData>& changes);

  // Nearest point of the mesh within `maxDistance` of `point`.
  std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance) const;
  // Corners of the shortest path; a Partial path ends at the reachable point
  // nearest to `to`.
  PathStatus CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;
  // Moves from `from` towards `to` along the mesh surface, sliding along its
  // borders. `poly` is the polygon under `from` (0 to look it up) and is updated.
  // `result` gets the mesh height. False when `from` is nowhere near the mesh.
  bool MoveAlongSurface(NavPolyRef& poly, const Vector3& from, const Vector3& to, Vector3& result) const;

  size_t agentCount() const { return agents.size(); }
  size_t crowdCapacity() const { return static_cast<size_t>(capacity); }
  // Agents in the main camera's view at the last crowd step (all of them
  // without a camera); the others are steered more coarsely.
  size_t seenAgentCount() const { return seenAgents; }
  // Agents that looked for a way round the others at the last crowd step.
  size_t avoidingAgentCount() const { return avoidingAgents; }

  // Steers every agent by `dt` seconds. Called by the engine with deltaTime.
  void UpdateCrowd(float dt);

  // Bookkeeping used by NavMeshAgent.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  bool Plan(NavMeshAgent& agent);
  dtCrowd* crowd() const { return crowdSim.get(); }
  bool FindNearest(const Vector3& point, const Vector3& halfExtents, NavPolyRef& poly, Vector3& nearest) const;

 private:
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const;
  };
  struct MeshDeleter {
    void operator()(dtNavMesh* m) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };

  void CreateMesh(float newTileSize);
  void CreateCrowd(int newCapacity, float newMaxRadius);
  void RefreshBounds();
  void PrepareAgent(NavMeshAgent& agent, bool seen);
  void FinishAgent(NavMeshAgent& agent, float dt);

  Engine& engine;
  Engine::HookId hook = 0;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtQueryFilter> filter;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowdSim;
  std::map<std::pair<int, int>, std::vector<unsigned char>> tiles;  // the bytes Detour's tiles live in
  float tileSize = 0.0f;
  uint32_t meshVersion = 0;
  uint32_t meshGeneration = 0;
  Bounds meshBounds;
  int capacity = 0;
  float maxRadius = 1.0f;
  int placedCount = 0;
  size_t seenAgents = 0;
  size_t avoidingAgents = 0;
  uint32_t crowdStepCount = 0;  // crowd updates so far: who takes its turn at costly checks
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshAgent*> byCrowdIndex;
};

}  // namespace platform
