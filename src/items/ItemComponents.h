#pragma once

// Layer items: above data, below core; includes no higher folder (order in src/LAYERS.md).

#include "platform/data/ComponentRegistry.h"

// Registers the items and the item containers, so scenes and prefabs can name them.
void RegisterItemComponents(platform::ComponentRegistry& registry);
