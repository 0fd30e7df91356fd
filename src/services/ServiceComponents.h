#pragma once

namespace platform {
class ComponentRegistry;
}

// The advert layer, analytics and remote configuration components.
void RegisterServiceComponents(platform::ComponentRegistry& registry);
