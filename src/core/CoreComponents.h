#pragma once

namespace platform {
class ComponentRegistry;
}

// Registers the session's components and the zone hub.
void RegisterCoreComponents(platform::ComponentRegistry& registry);
