#pragma once

// Layer data: above util, below items; includes no higher folder (order in src/LAYERS.md).

#include "platform/data/ComponentRegistry.h"

// Registers the scene components of the data subsystem (ConfigManager).
void RegisterDataComponents(platform::ComponentRegistry& registry);
