#include "app/GameComponents.h"
#include "app/GameIdentity.h"

namespace {
// As the game does at start-up, before any test reads a scene, prefab or configuration file.
const bool registered = [] {
  ApplyGameIdentity();
  RegisterGameComponents();
  return true;
}();
}  // namespace
