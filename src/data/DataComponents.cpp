/*
 * Ties the registry name to the class; renaming one leaves the other.
 */
#include "data/DataComponents.h"

#include "data/ConfigManager.h"

void RegisterDataComponents(platform::ComponentRegistry& registry) {
  registry.Register<ConfigManager>("ConfigManager");
}
