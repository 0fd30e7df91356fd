#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

namespace platform {

template <class T>
class Fields;

class NavMeshSource;

// Builds the live navigation mesh from the NavMeshSource pieces of the loaded
// scenes (or of its own children) that are active and enabled right now.
// The mesh is made of square tiles; a rebuild redoes only the tiles whose
// geometry changed since the last one (an unlocked area, a moved obstacle).
class NavMeshSurface : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<NavMeshSurface>& f);

  enum class CollectObjects { All, Children };

  NavMeshSurface() { receivesUpdates = false; }

  NavMeshBuildSettings& settings() { return buildSettings; }
  const NavMeshBuildSettings& settings() const { return buildSettings; }
  CollectObjects collectObjects() const { return collect; }
  void SetCollectObjects(CollectObjects value) { collect = value; }

  // Brings the live mesh up to date with the current geometry; agents on
  // changed tiles are projected onto the new ones and replan. False when
  // nothing walkable was found (the live mesh is then empty).
  bool BuildNavMesh();
  // Removes the mesh; the next build starts from scratch.
  void RemoveData();

  // Tiles redone by the last build.
  size_t lastBuiltTileCount() const { return builtTiles; }

 private:
  struct SourceRecord {
    Bounds bounds;
    uint64_t hash;
    bool walkable;
  };

  void Collect();
  uint64_t TileSignature(const NavMeshBuilder& builder, NavMeshBuilder::TileCoord tile, bool& walkable) const;

  NavMeshBuildSettings buildSettings;
  CollectObjects collect = CollectObjects::All;
  NavMeshBuildInput input;
  std::vector<NavMeshSource*> sources;
  std::vector<SourceRecord> records;
  std::vector<NavMeshTileData> changes;

  // What the live mesh was built from, per tile.
  std::map<NavMeshBuilder::TileCoord, uint64_t> tileSignatures;
  NavMeshBuildSettings builtSettings;
  uint32_t builtGeneration = ~0u;
  size_t builtTiles = 0;
};

}  // namespace platform
