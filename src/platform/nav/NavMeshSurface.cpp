#include "platform/nav/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"

namespace platform {

bool NavMeshSurface::BuildNavMesh() {
  sources.clear();
  if (collect == CollectObjects::Children) {
    gameObject().GetComponentsInChildren(sources, false);
  } else {
    sources = FindObjectsOfType<NavMeshSource>(false);
  }
  input.Clear();
  for (const NavMeshSource* source : sources) {
    if (source->IsActiveAndEnabled()) source->AppendTo(input);
  }
  std::vector<unsigned char> data;
  const bool built = NavMeshBuilder::Build(input, buildSettings, data);
  if (!built) Log::Warning("navigation mesh of '" + gameObject().Name() + "' has no walkable area");
  return NavMesh::Get().ReplaceMesh(std::move(data)) && built;
}

}  // namespace platform
