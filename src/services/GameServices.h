#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "util/Singleton.h"

class ServicesCoreManager;
namespace platform {
template <class T>
class Fields;
}

// Starts the outside services in order: analytics (whose readiness gates
// every analytics call and starts remote configuration), attribution, the
// services core.
class GameServices : public Singleton<GameServices> {
 public:
  bool firebaseApp = false;  // the analytics suite answered its dependency check
  bool _firebaseInited = false;
  std::string firebaseMesssageToken;
  platform::Ref<ServicesCoreManager> servicesCoreManager;

  static void Describe(platform::Fields<GameServices>& f);

  void Init();
  bool FirebaseInited() const { return _firebaseInited && firebaseApp; }

 private:
  void OnDependenciesChecked(bool available);
  bool started = false;
};
