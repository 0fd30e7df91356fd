#pragma once

#include "sites/PolymorphPlant.h"

// A growing frond of seaweed. Once picked, the carried bundle replaces the
// plant.
class PolymorphSeaweed : public PolymorphPlant {
 public:
  static void Describe(platform::Fields<PolymorphSeaweed>& f);

 protected:
  void SwitchRoots(State next) override { ShowPlant(next != State::Item); }
};
