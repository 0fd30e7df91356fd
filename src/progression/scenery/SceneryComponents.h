#pragma once

namespace platform {
class ComponentRegistry;
}

// Registers the zone decoration: props, scatters, fences, the gate, bobbing.
void RegisterSceneryComponents(platform::ComponentRegistry& registry);
