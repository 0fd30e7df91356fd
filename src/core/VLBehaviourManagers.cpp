// The manager accessors of VLBehaviour, kept with the managers they name.
#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "data/ConfigManager.h"
#include "util/VLBehaviour.h"

namespace {
// Each Manager type needs a cache field of its own, because the cast below trusts that this
// function alone filled it with that type.
template <class Manager>
Manager* Cached(platform::Ref<platform::Component>& cache) {
  // The lookup runs again while the cache tests empty, so a null instance is not remembered.
  if (!cache) cache = platform::Ref<platform::Component>(Manager::Instance());
  return static_cast<Manager*>(cache.Get());
}
}  // namespace

GameManager* VLBehaviour::Gm() const { return Cached<GameManager>(gameManager); }
EventGlobalManager* VLBehaviour::Evm() const { return Cached<EventGlobalManager>(eventManager); }
ConfigManager* VLBehaviour::Cfg() const { return Cached<ConfigManager>(configManager); }
