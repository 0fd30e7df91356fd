/*
 * Keeps the live navigation mesh in step with the scene by rebuilding only the tiles whose input
 * changed. Collect gathers the sources' geometry and gives each a box and a hash, TileSignature
 * combines the hashes of those near a tile, and BuildNavMesh compares the results with the
 * signatures of the last build. Tiles that differ are built again, tiles no longer wanted are sent
 * as empty, and NavMesh receives them all in one call. The signatures hold only for the settings
 * and mesh generation they were made with.
 */
#include "platform/nav/NavMeshSurface.h"

#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace platform {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  // splitmix64 step over the running hash
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

// Hashes the exact bits, so even the smallest movement changes the result, and 0.0 and -0.0 count
// as different.
uint64_t MixFloat(uint64_t h, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof(bits));
  return Mix(h, bits);
}

}  // namespace

void NavMeshSurface::Collect() {
  sources.clear();
  if (collect == CollectObjects::Children) {
    gameObject().GetComponentsInChildren(sources, false);
  } else {
    sources = FindObjectsOfType<NavMeshSource>(false);
  }
  input.Clear();
  records.clear();
  for (const NavMeshSource* source : sources) {
    // A source destroyed this frame (a view swapped for another) is gone already.
    if (!source->IsActiveAndEnabled() || source->IsDestroying()) continue;
    // The sizes before AppendTo mark where this source's share begins in each list, as it may add
    // to any of them.
    const size_t firstVertex = input.vertices.size();
    const size_t firstFloor = input.floors.size();
    const size_t firstObstacle = input.obstacles.size();
    source->AppendTo(input);
    // The hash starts from a different number for each kind, so turning a walkable piece into an
    // obstacle changes it even with equal coordinates.
    SourceRecord r{{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())},
                   source->kind() == NavMeshSource::Kind::Walkable ? 1u : 2u,
                   source->kind() == NavMeshSource::Kind::Walkable};
    for (size_t i = firstVertex; i + 2 < input.vertices.size(); i += 3) {
      r.bounds.Encapsulate(Vector3(input.vertices[i], input.vertices[i + 1], input.vertices[i + 2]));
      for (size_t k = 0; k < 3; ++k) r.hash = MixFloat(r.hash, input.vertices[i + k]);
    }
    for (size_t f = firstFloor; f < input.floors.size(); ++f) {
      const NavMeshFloorShape& floor = input.floors[f];
      r.hash = MixFloat(r.hash, floor.y);
      for (const Vector2& p : floor.outline) {
        r.bounds.Encapsulate(Vector3(p.x, floor.y, p.y));
        r.hash = MixFloat(MixFloat(r.hash, p.x), p.y);
      }
    }
    for (size_t o = firstObstacle; o < input.obstacles.size(); ++o) {
      const NavMeshObstacleShape& shape = input.obstacles[o];
      r.hash = MixFloat(MixFloat(r.hash, shape.minY), shape.maxY);
      for (const Vector2& p : shape.footprint) {
        // Both ends of the height range go in, so the box covers the obstacle's full volume.
        r.bounds.Encapsulate(Vector3(p.x, shape.minY, p.y));
        r.bounds.Encapsulate(Vector3(p.x, shape.maxY, p.y));
        r.hash = MixFloat(MixFloat(r.hash, p.x), p.y);
      }
    }
    records.push_back(r);
  }
}

uint64_t NavMeshSurface::TileSignature(const NavMeshBuilder& builder, NavMeshBuilder::TileCoord tile,
                                       bool& walkable) const {
  // Uses the padded area, as BuildTile does: a change just outside the edge still alters the tile
  // through erosion.
  const Bounds area = builder.TileInfluence(tile);
  // A sum, so the order the sources were found in does not matter.
  uint64_t signature = 0;
  walkable = false;
  for (const SourceRecord& r : records) {
    if (r.bounds.min.x > area.max.x || r.bounds.max.x < area.min.x || r.bounds.min.z > area.max.z ||
        r.bounds.max.z < area.min.z) {
      continue;
    }
    // Two identical sources add up here, whereas xor would cancel them out and hide both.
    signature += Mix(r.hash, 0);
    walkable = walkable || r.walkable;
  }
  // The vertical extent of the whole input sets every tile's height grid.
  const Bounds& all = builder.inputBounds();
  // Without this, a new highest floor far away would leave old tiles on a different height grid
  // than new ones.
  return MixFloat(MixFloat(signature, all.min.y), all.max.y);
}

bool NavMeshSurface::BuildNavMesh() {
  NavMesh& nav = NavMesh::Get();
  // Configure comes before the generation check so that any change of generation it causes is
  // noticed. Clearing the signatures makes each wanted tile count as changed.
  nav.Configure(buildSettings.tileWorldSize());
  if (!(builtSettings == buildSettings) || builtGeneration != nav.generation()) tileSignatures.clear();

  Collect();
  NavMeshBuilder builder(buildSettings);
  builder.SetInput(input);

  std::map<NavMeshBuilder::TileCoord, uint64_t> wanted;
  // Only walkable records decide which tiles are considered; an obstacle can't create one.
  Bounds walkable{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
  bool any = false;
  for (const SourceRecord& r : records) {
    if (!r.walkable) continue;
    walkable.Encapsulate(r.bounds);
    any = true;
  }
  if (any) {
    const NavMeshBuilder::TileCoord lo = builder.TileAt(walkable.min.x, walkable.min.z);
    const NavMeshBuilder::TileCoord hi = builder.TileAt(walkable.max.x, walkable.max.z);
    // Both ends are included: with tiles of 12.8, walkable ground from -1 to 13 covers tiles -1 to
    // 1.
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int x = lo.x; x <= hi.x; ++x) {
        bool hasWalkable = false;
        const uint64_t signature = TileSignature(builder, {x, y}, hasWalkable);
        // The range is a rectangle, so it can contain tiles with no ground near them, which are
        // left out.
        if (hasWalkable) wanted[{x, y}] = signature;
      }
    }
  }

  changes.clear();
  for (const auto& [tile, signature] : wanted) {
    auto it = tileSignatures.find(tile);
    if (it != tileSignatures.end() && it->second == signature) continue;
    NavMeshTileData change{tile.x, tile.y, {}};
    // The result can be ignored because a false return leaves the data empty, the same form used
    // for removed tiles below. The signature is stored regardless, so such a tile isn't tried
    // again until its input changes.
    builder.BuildTile(tile, change.data);
    changes.push_back(std::move(change));
  }
  for (const auto& [tile, signature] : tileSignatures) {
    // Tiles built last time that no walkable source reaches now.
    if (wanted.find(tile) == wanted.end()) changes.push_back({tile.x, tile.y, {}});
  }
  builtTiles = changes.size();
  nav.ReplaceTiles(changes);
  tileSignatures = std::move(wanted);
  builtSettings = buildSettings;
  // Read after ReplaceTiles, so a generation change made by this build isn't taken for someone
  // else's next time.
  builtGeneration = nav.generation();
  if (!nav.hasMesh()) Log::Warning("navigation mesh of '" + gameObject().Name() + "' has no walkable area");
  return nav.hasMesh();
}

void NavMeshSurface::RemoveData() {
  if (NavMesh* nav = NavMesh::Find()) nav->Clear();
  // With no signatures left, the next build treats each wanted tile as new.
  tileSignatures.clear();
}

}  // namespace platform
