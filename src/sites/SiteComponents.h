#pragma once

// Layer sites: above player, below ui; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// The sites, their unlock presentation and their produce, for scenes and prefabs.
void RegisterSiteComponents(platform::ComponentRegistry& registry);
