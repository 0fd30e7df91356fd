/*
 * Declares a small component that refers to one image and swaps its sprite on request.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "util/VLBehaviour.h"

// The animal's icon on an advert-unlock region.
class AnimalUnlockRegion : public VLBehaviour {
 public:
  void SetAnimalIcon(platform::ui::SpritePtr icon);

  static void Describe(platform::Fields<AnimalUnlockRegion>& f);

 private:
  // May stay empty; SetAnimalIcon checks it first.
  platform::Ref<platform::ui::Image> animalIconImage;
};
