#pragma once

#include "platform/core/SceneManager.h"

// Every container layout filled with items, each with its quantity label, and
// one item hopping between two pads: `quenby --demo items`.
class ItemsDemoScene {
 public:
  static constexpr int BuildIndex = 91;
  static void Register(platform::SceneManager& scenes);
  static void Build(platform::Scene& scene);
};
