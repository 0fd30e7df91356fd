/*
 * Puts a given sprite on the region's icon image and does nothing when no image is assigned.
 */
#include "player/AnimalUnlockRegion.h"

#include <utility>

void AnimalUnlockRegion::SetAnimalIcon(platform::ui::SpritePtr icon) {
  if (animalIconImage) animalIconImage->SetSprite(std::move(icon));
}

void AnimalUnlockRegion::Describe(platform::Fields<AnimalUnlockRegion>& f) {
  f.Add("animalIconImage", &AnimalUnlockRegion::animalIconImage);
}
