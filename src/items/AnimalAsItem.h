#pragma once

#include "data/AgentTypes.h"
#include "items/Item.h"

// An animal carried away as an item, by a thief that stole it. Inside this
// class the name AnimalType means the accessor; write ::AnimalType for the type.
class AnimalAsItem : public Item {
 public:
  AnimalAsItem() : Item(ItemType::AnimalAsItem) {}

  // Set on the template of each animal kind.
  ::AnimalType AnimalType() const { return animalType; }

  static void Describe(platform::Fields<AnimalAsItem>& f);

 private:
  ::AnimalType animalType = ::AnimalType::Pink;
};
