#pragma once

#include "platform/data/ComponentRegistry.h"

// The shared character pieces, by the names scene and prefab files use.
void RegisterAgentComponents(platform::ComponentRegistry& registry);
