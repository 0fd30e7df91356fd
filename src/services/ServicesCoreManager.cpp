/*
 * Checks that an environment is named and remembers success in a flag, which a later failed call
 * does not clear.
 */
#include "services/ServicesCoreManager.h"

#include "platform/core/Log.h"
#include "platform/data/Fields.h"

void ServicesCoreManager::Describe(platform::Fields<ServicesCoreManager>& f) {
  f.Add("environment", &ServicesCoreManager::environment);
}

bool ServicesCoreManager::Initialize() {
  if (environment.empty()) {
    platform::Log::Warning("the services core could not be initialised: no environment is named");
    return false;
  }
  initialized = true;
  return true;
}
