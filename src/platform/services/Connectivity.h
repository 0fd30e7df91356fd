#pragma once

#include "platform/core/Engine.h"

namespace platform {

// Whether the device can reach the internet: Engine::GetModule<Connectivity>().
// A desktop has no reachability report, so it is a setting (the stand-in's
// "reachable"); reachable by default.
class Connectivity : public EngineModule {
 public:
  explicit Connectivity(Engine& /*engine*/) {}
  bool Reachable() const { return reachable; }
  void SetReachable(bool value) { reachable = value; }

 private:
  bool reachable = true;
};

}  // namespace platform
