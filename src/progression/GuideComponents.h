#pragma once

// Layer progression: above boosts, below app; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The guide and its focus camera, for zone scenes.
void RegisterGuideComponents(platform::ComponentRegistry& registry);
