#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshBuilder.h"

namespace platform {

class NavMeshSource;

// Builds the live navigation mesh from the NavMeshSource pieces of the loaded
// scenes (or of its own children) that are active and enabled right now.
class NavMeshSurface : public Component {
 public:
  enum class CollectObjects { All, Children };

  NavMeshSurface() { receivesUpdates = false; }

  NavMeshBuildSettings& settings() { return buildSettings; }
  const NavMeshBuildSettings& settings() const { return buildSettings; }
  CollectObjects collectObjects() const { return collect; }
  void SetCollectObjects(CollectObjects value) { collect = value; }

  // Rebuilds and replaces the live mesh; agents walking on the old one are
  // projected onto the new one and replan. False when nothing walkable was
  // found: the live mesh is then removed.
  bool BuildNavMesh();

 private:
  NavMeshBuildSettings buildSettings;
  CollectObjects collect = CollectObjects::All;
  NavMeshBuildInput input;
  std::vector<NavMeshSource*> sources;
};

}  // namespace platform
