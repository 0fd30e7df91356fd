/*
 * Makes the boost components known to the registry in one call, each under a string equal to its
 * class name.
 */
#include "boosts/BoostComponents.h"

#include "boosts/BuffManager.h"
#include "boosts/BuffVisualItem.h"
#include "boosts/BuffVisualItemContainer.h"
#include "platform/data/ComponentRegistry.h"

void RegisterBoostComponents(platform::ComponentRegistry& registry) {
  registry.Register<BuffManager>("BuffManager");
  registry.Register<BuffVisualItem>("BuffVisualItem");
  registry.Register<BuffVisualItemContainer>("BuffVisualItemContainer");
}
