#pragma once

#include "platform/core/Component.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveShape.h"

namespace platform {

template <class T>
class Fields;

// A generated shape written in a scene or prefab file; built when the renderer wakes.
struct AuthoredShape {
  PrimitiveShape shape;
  bool authored = false;
};

// Draws a mesh with a flat-colour material at its object's transform.
// Renderers sharing a mesh draw together in one instanced call.
class MeshRenderer : public Component {
 public:
  MeshRenderer() { receivesUpdates = false; }
  explicit MeshRenderer(const PrimitiveShape& shape, Color color = {});

  const MeshPtr& mesh() const { return meshData; }
  void SetMesh(MeshPtr value) {
    meshData = std::move(value);
    meshScale = Vector3(1.0f);
  }
  // Uses the shared generated mesh of `shape` (its unit form, scaled).
  void SetShape(const PrimitiveShape& shape);
  // Scale of the mesh inside the object, from SetShape.
  const Vector3& MeshScale() const { return meshScale; }
  // The object's matrix with the mesh scale applied: what the renderer draws.
  Matrix4 ModelMatrix() const;

  Material material;
  void SetColor(const Color& color) { material.color = color; }
  const Color& color() const { return material.color; }

  // World-space sphere around the mesh, for culling.
  BoundingSphere WorldBoundingSphere() const;

  // Registry bookkeeping of the renderer module.
  int registryIndex = -1;

  // Authored fields ("shape", "material"), for scene and prefab files.
  static void Describe(Fields<MeshRenderer>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  MeshPtr meshData;
  Vector3 meshScale{1.0f};
  AuthoredShape authoredShape;
};

}  // namespace platform
