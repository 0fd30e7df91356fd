/*
 * Gives each new mesh its id and computes its bounds once, at construction.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint32_t> nextMeshId{1};
}

Mesh::Mesh(std::string meshName, std::vector<MeshVertex> meshVertices, std::vector<uint32_t> meshIndices)
    : id(nextMeshId++), name(std::move(meshName)), vertices(std::move(meshVertices)), indices(std::move(meshIndices)) {
  if (vertices.empty()) return;
  // Starting from a real vertex keeps the origin out of the box; the radius needs the finished
  // centre, hence two passes.
  bounds.min = bounds.max = vertices.front().position;
  for (const MeshVertex& v : vertices) bounds.Encapsulate(v.position);
  const Vector3 c = bounds.center();
  for (const MeshVertex& v : vertices) radius = std::max(radius, glm::length(v.position - c));
}

}  // namespace platform
