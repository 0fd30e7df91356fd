#pragma once

#include <memory>

#include "platform/data/Prefab.h"
#include "player/HoldInteractRegion.h"

// A hold region that confirms an action: watch an advert, travel, hire, open
// a popup. Every enter restarts the fill.
class ActionInteractRegion : public HoldInteractRegion {
 public:
  // The success effect at the region's own effect point (or `fxSpawnPoint`),
  // with the success sound and a medium haptic.
  void PlayTriggerFX();
  void PlayTriggerFX(platform::Transform* fxSpawnPoint);

  static void Describe(platform::Fields<ActionInteractRegion>& f);

 protected:
  platform::Prefab triggerFXPrefab;
};
