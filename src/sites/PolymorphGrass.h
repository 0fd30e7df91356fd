#pragma once

#include "sites/PolymorphPlant.h"

// A growing tuft of grass. The plant itself is the item: the roots are not
// switched when it is picked up.
class PolymorphGrass : public PolymorphPlant {
 public:
  static void Describe(platform::Fields<PolymorphGrass>& f);
};
