#include "core/GameComponents.h"

namespace {
// As the game does at start-up, before any test reads a scene, prefab or configuration file.
const bool registered = [] {
  RegisterGameComponents();
  return true;
}();
}  // namespace
