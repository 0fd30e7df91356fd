#pragma once

// Layer core: above items, below services; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// Registers the session's components and the zone hub.
void RegisterCoreComponents(platform::ComponentRegistry& registry);
