#pragma once

// Layer progression: above boosts, below app; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The guide, its focus camera and pointer, the guided start and the zone
// intros, for zone scenes.
void RegisterGuideComponents(platform::ComponentRegistry& registry);
