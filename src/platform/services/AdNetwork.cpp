/*
 * Drives the current ad backend from the engine's timer phase on unscaled time, so Time::timeScale
 * does not slow it.
 */
#include "platform/services/AdNetwork.h"

#include "platform/core/Time.h"
#include "platform/services/NullAdNetwork.h"

namespace platform {

AdNetwork::AdNetwork(Engine& engine) : engine(engine), backend(std::make_unique<NullAdNetwork>()) {
  hook = engine.AddHook(Engine::Phase::Timers, [this] { backend->Update(Time::unscaledTimeAsDouble()); });
}

AdNetwork::~AdNetwork() { engine.RemoveHook(hook); }

void AdNetwork::SetBackend(std::unique_ptr<IAdNetwork> value) {
  // The hook and Backend() dereference this pointer unchecked, so null becomes a NullAdNetwork.
  backend = value ? std::move(value) : std::make_unique<NullAdNetwork>();
}

IAdNetworkListener* AdNetwork::Listener() const {
  return dynamic_cast<IAdNetworkListener*>(listener.Get());
}

}  // namespace platform
