#pragma once

namespace platform {
class ComponentRegistry;
}

// The sites, their unlock presentation and their produce, for scenes and prefabs.
void RegisterSiteComponents(platform::ComponentRegistry& registry);
