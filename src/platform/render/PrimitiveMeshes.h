#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

// Generates primitive meshes and caches them by description.
class PrimitiveMeshes {
 public:
  // The shared mesh for `shape`, generated on first request.
  static MeshPtr Get(const PrimitiveShape& shape);
  // A fresh mesh, not cached.
  static MeshPtr Generate(const PrimitiveShape& shape);
  static size_t CachedCount();
  static void ClearCache();
};

}  // namespace platform
