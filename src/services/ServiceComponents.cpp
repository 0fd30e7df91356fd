/*
 * Enters the advert, analytics and configuration classes in the component registry, each under a
 * text name equal to its class name, in a single call that takes the registry to fill.
 */
#include "services/ServiceComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "services/AdManager.h"
#include "services/AppOpenAdManager.h"
#include "services/GameServices.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"
#include "services/ServicesCoreManager.h"

void RegisterServiceComponents(platform::ComponentRegistry& registry) {
  registry.Register<AdManager>("AdManager");
  registry.Register<MaxMediationController>("MaxMediationController");
  registry.Register<AppOpenAdManager>("AppOpenAdManager");
  registry.Register<GameServices>("GameServices");
  registry.Register<RemoteConfigManager>("RemoteConfigManager");
  registry.Register<ServicesCoreManager>("ServicesCoreManager");
}
