#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/IAdNetwork.h"

namespace platform {

// The engine's ad network: Engine::GetModule<AdNetwork>(). Starts with the
// null network; the game installs the desktop stand-in. The listener is a
// component, held weakly: once it is destroyed nothing more reaches it.
class AdNetwork : public EngineModule {
 public:
  explicit AdNetwork(Engine& engine);
  ~AdNetwork() override;

  IAdNetwork& Backend() { return *backend; }
  // nullptr puts the null network back.
  void SetBackend(std::unique_ptr<IAdNetwork> value);

  // `listener` must also be an IAdNetworkListener.
  void SetListener(Component* listener) { this->listener = listener; }
  // The listener while it lives, else null.
  IAdNetworkListener* Listener() const;

 private:
  Engine& engine;
  std::unique_ptr<IAdNetwork> backend;
  Ref<Component> listener;
  Engine::HookId hook = 0;
};

}  // namespace platform
