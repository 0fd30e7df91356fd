#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/IHaptics.h"
#include "platform/services/NullHaptics.h"

namespace platform {

// The engine's haptics service: Engine::GetModule<Haptics>(). Starts with the
// null backend; a device build installs its own.
class Haptics : public EngineModule {
 public:
  explicit Haptics(Engine& /*engine*/) : backend(std::make_unique<NullHaptics>()) {}

  IHaptics& Backend() { return *backend; }
  // nullptr puts the null backend back.
  void SetBackend(std::unique_ptr<IHaptics> value) {
    backend = value ? std::move(value) : std::make_unique<NullHaptics>();
  }
  void Play(HapticPattern pattern) { backend->Play(pattern); }

 private:
  std::unique_ptr<IHaptics> backend;
};

}  // namespace platform
