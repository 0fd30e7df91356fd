#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/PrimitiveShape.h"

namespace Tamberlin {

// Small helpers to assemble characters out of primitives.
class ModelParts {
 public:
  // An empty joint under `parent` at a local position: motions rotate it.
  static platform::GameObject& Pivot(platform::GameObject& parent, std::string name, const platform::Vector3& position);
  // A coloured primitive under `parent`.
  static platform::GameObject& Part(platform::GameObject& parent, std::string name,
                                    const platform::PrimitiveShape& shape, const platform::Color& color,
                                    const platform::Vector3& position,
                                    const platform::Vector3& eulerDegrees = platform::Vector3(0.0f),
                                    const platform::Vector3& scale = platform::Vector3(1.0f));
};

}  // namespace Tamberlin
