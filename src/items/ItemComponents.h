#pragma once

#include "platform/data/ComponentRegistry.h"

// Registers the items and the item containers, so scenes and prefabs can name them.
void RegisterItemComponents(platform::ComponentRegistry& registry);
