#pragma once

// Layer player: above agents, below sites; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The player and the floor regions, by the names scene and prefab files use.
void RegisterPlayerComponents(platform::ComponentRegistry& registry);
