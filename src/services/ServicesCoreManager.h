#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
template <class T>
class Fields;
}

// Starts the services core under its environment name. The desktop has no
// services core: starting it always succeeds.
class ServicesCoreManager : public platform::Component {
 public:
  std::string environment = "production";

  static void Describe(platform::Fields<ServicesCoreManager>& f);
  // False, with a warning, when it could not start.
  bool Initialize();
  bool Initialized() const { return initialized; }

 private:
  bool initialized = false;
};
