/*
 * Confirms an action by spawning the effect prefab at a point, then playing the success sound and
 * a medium haptic. The overload without arguments passes the region's own fxSpawnPoint, which may
 * be empty.
 */
#include "player/ActionInteractRegion.h"

#include "core/AudioAssistant.h"
#include "util/VLVibrate.h"

void ActionInteractRegion::Describe(platform::Fields<ActionInteractRegion>& f) {
  f.Base<HoldInteractRegion>().Add("triggerFXPrefab", &ActionInteractRegion::triggerFXPrefab);
}

void ActionInteractRegion::PlayTriggerFX() { PlayTriggerFX(fxSpawnPoint.Get()); }

void ActionInteractRegion::PlayTriggerFX(platform::Transform* point) {
  if (triggerFXPrefab) {
    // Without a spawn point the effect plays on the region itself.
    const platform::Transform& at = point != nullptr ? *point : Transform();
    platform::Instantiate(triggerFXPrefab, at.position(), at.rotation());
  }
  // Not tied to the prefab: a region without an effect still gives the sound and the haptic.
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::Success);
  VLVibrate::Haptic(VlHapticTypes::MediumImpact);
}
