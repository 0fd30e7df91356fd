#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

// Generates primitive meshes and caches them by description.
class PrimitiveMeshes {
 public:
  // The shared mesh for `shape`, generated on first request.
  static MeshPtr Get(const PrimitiveShape& shape);
  // The shared mesh of the shape's unit form and the scale that turns it back
  // into `shape`: every sphere, box or cylinder of a kind then shares one mesh
  // (and one draw call), whatever its size.
  static MeshPtr GetScalable(const PrimitiveShape& shape, Vector3& scale);
  // A fresh mesh, not cached.
  static MeshPtr Generate(const PrimitiveShape& shape);
  static size_t CachedCount();
  static void ClearCache();
};

}  // namespace platform
