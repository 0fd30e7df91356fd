#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

bool BlobShadow::Evaluate(Vector3& position, float& radiusOut, float& strengthOut) const {
  const Vector3 p = transform().position();
  const float height = std::max(0.0f, p.y - groundHeight);
  const float fade = fadeHeight > 0.0f ? 1.0f - std::min(1.0f, height / fadeHeight) : 1.0f;
  const Vector3 scale = transform().lossyScale();
  // Lifted a little so thin floor pieces (paths, pads) do not hide it.
  position = Vector3(p.x, groundHeight + Lift, p.z);
  // Higher up the shadow grows a little and softens.
  radiusOut = radius * std::max(std::abs(scale.x), std::abs(scale.z)) * (1.0f + 0.25f * (1.0f - fade));
  strengthOut = strength * fade;
  return strengthOut > 0.001f && radiusOut > 0.0f;
}

void BlobShadow::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<Renderer>().Add(*this);
}

void BlobShadow::OnDisable() {
  Engine* engine = Engine::Current();
  if (Renderer* renderer = engine == nullptr ? nullptr : engine->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
