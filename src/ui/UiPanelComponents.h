#pragma once

namespace platform {
class ComponentRegistry;
}

// Registers the panel manager, the panels, the animators and the widgets.
void RegisterUiPanelComponents(platform::ComponentRegistry& registry);
