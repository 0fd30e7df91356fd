#pragma once

// Layer progression: above boosts, below app; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The guide, its focus camera and pointer, and the guided start, for zone scenes.
void RegisterGuideComponents(platform::ComponentRegistry& registry);
