/*
 * Registers the light with the engine's Renderer while it is enabled.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace platform {

Vector3 DirectionalLight::Direction() const { return transform().forward(); }

void DirectionalLight::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<Renderer>().Add(*this);
}

// Looks the renderer up with FindModule and checks each step, so a null engine or renderer is
// skipped.
void DirectionalLight::OnDisable() {
  Engine* engine = Engine::Current();
  if (Renderer* renderer = engine == nullptr ? nullptr : engine->FindModule<Renderer>()) renderer->Remove(*this);
}

}  // namespace platform
