/*
 * Ties a mesh, its scale and its colour to an object, and keeps the component in the Renderer
 * module's list while enabled. SetShape fills mesh and scale together, and both ModelMatrix and
 * the culling sphere build on that pair.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Renderer.h"

namespace platform {

MeshRenderer::MeshRenderer(const PrimitiveShape& shape, Color color) : MeshRenderer() {
  SetShape(shape);
  material.color = color;
}

void MeshRenderer::SetShape(const PrimitiveShape& shape) { meshData = PrimitiveMeshes::GetScalable(shape, meshScale); }

Matrix4 MeshRenderer::ModelMatrix() const {
  Matrix4 m = transform().LocalToWorldMatrix();
  // Scaling the columns applies the mesh scale before the object's own transform.
  m[0] *= meshScale.x;
  m[1] *= meshScale.y;
  m[2] *= meshScale.z;
  return m;
}

BoundingSphere MeshRenderer::WorldBoundingSphere() const {
  if (!meshData) return {transform().position(), 0.0f};
  const Matrix4 m = ModelMatrix();
  const Vector3 centre = Vector3(m * Vector4(meshData->LocalBounds().center(), 1.0f));
  // The longest axis decides: column lengths 1, 2 and 3 triple the radius.
  const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
  return {centre, meshData->BoundingRadius() * scale};
}

void MeshRenderer::Awake() {
  // A mesh set before waking wins over the authored shape.
  if (authoredShape.authored && !meshData) SetShape(authoredShape.shape);
}

void MeshRenderer::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<Renderer>().Add(*this);
}

void MeshRenderer::OnDisable() {
  Engine* engine = Engine::Current();
  if (Renderer* renderer = engine == nullptr ? nullptr : engine->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
