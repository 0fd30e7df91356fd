#pragma once

// Layer ui: above sites, below boosts; includes no higher folder (order in src/LAYERS.md).

namespace platform {
class ComponentRegistry;
}

// Registers the panel manager, the panels, the animators and the widgets.
void RegisterUiPanelComponents(platform::ComponentRegistry& registry);
