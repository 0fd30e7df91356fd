#pragma once

namespace platform {
class ComponentRegistry;
}

// The guide and its focus camera, for zone scenes.
void RegisterGuideComponents(platform::ComponentRegistry& registry);
