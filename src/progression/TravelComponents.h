#pragma once

// Layer progression: above boosts, below app; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The gate to the next zone, the zone list and widget, the zone map with its
// camera and markers, and the travel prompt.
void RegisterTravelComponents(platform::ComponentRegistry& registry);
