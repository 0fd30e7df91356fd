#pragma once

// Layer agents: above services, below player; includes no higher folder (order in src/LAYERS.md).

#include "platform/data/ComponentRegistry.h"

// The shared character pieces, by the names scene and prefab files use.
void RegisterAgentComponents(platform::ComponentRegistry& registry);
