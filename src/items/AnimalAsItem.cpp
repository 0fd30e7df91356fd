/*
 * Registers the common item fields, then the animal's kind.
 */
#include "items/AnimalAsItem.h"

void AnimalAsItem::Describe(platform::Fields<AnimalAsItem>& f) {
  f.Base<Item>().Add("animalType", &AnimalAsItem::animalType);
}
