/*
 * Gathers the render, physics, data and item registrations into one start-up call on the shared
 * registry, so that files read afterwards can name those types.
 */
#include "core/GameComponents.h"

#include "data/DataComponents.h"
#include "items/ItemComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"

void RegisterGameComponents() {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
  platform::RegisterRenderComponents(registry);
  platform::RegisterPhysicsComponents(registry);
  RegisterDataComponents(registry);
  RegisterItemComponents(registry);
}
