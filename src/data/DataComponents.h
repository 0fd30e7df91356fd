#pragma once

#include "platform/data/ComponentRegistry.h"

// Registers the scene components of the data subsystem (ConfigManager).
void RegisterDataComponents(platform::ComponentRegistry& registry);
