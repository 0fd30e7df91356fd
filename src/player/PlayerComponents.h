#pragma once

namespace platform {
class ComponentRegistry;
}

// The player and the floor regions, by the names scene and prefab files use.
void RegisterPlayerComponents(platform::ComponentRegistry& registry);
