/*
 * Creates the child objects that the model builders assemble: bare pivots to rotate and coloured
 * meshes to see. Both helpers parent the new object at once and return it for further use.
 */
#include "agents/models/ModelParts.h"

#include "platform/render/MeshRenderer.h"

namespace Tamberlin {

// Rotation and scale are left as created; callers set them afterwards when needed.
platform::GameObject& ModelParts::Pivot(platform::GameObject& parent, std::string name,
                                        const platform::Vector3& position) {
  platform::GameObject& pivot = platform::GameObject::Create(std::move(name), &parent.transform());
  pivot.transform().SetLocalPosition(position);
  return pivot;
}

// The position is in the parent's space, so a scaled parent also scales this offset, while the
// part's own scale does not.
platform::GameObject& ModelParts::Part(platform::GameObject& parent, std::string name,
                                       const platform::PrimitiveShape& shape, const platform::Color& color,
                                       const platform::Vector3& position, const platform::Vector3& eulerDegrees,
                                       const platform::Vector3& scale) {
  platform::GameObject& part = platform::GameObject::Create(std::move(name), &parent.transform());
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(eulerDegrees);
  part.transform().SetLocalScale(scale);
  part.AddComponent<platform::MeshRenderer>(shape, color);
  return part;
}

}  // namespace Tamberlin
