#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace platform {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

// Triangle geometry shared by every renderer that draws it. Immutable once
// built, so renderers can share it freely and the GPU copy never goes stale.
class Mesh {
 public:
  Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // Unique for the life of the process; the GPU side keys its buffers on it.
  uint32_t Id() const { return id; }
  const std::string& Name() const { return name; }
  const std::vector<MeshVertex>& Vertices() const { return vertices; }
  const std::vector<uint32_t>& Indices() const { return indices; }
  size_t TriangleCount() const { return indices.size() / 3; }
  const Bounds& LocalBounds() const { return bounds; }
  // Radius of the sphere around LocalBounds().center() that holds every vertex.
  float BoundingRadius() const { return radius; }

 private:
  uint32_t id;
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;
  float radius = 0.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace platform
