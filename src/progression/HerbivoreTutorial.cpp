/*
 * Supplies the food source step of the zone intro by passing it to the grass field, either at once
 * or with an animation that reports back.
 */
#include "progression/HerbivoreTutorial.h"

#include "platform/data/Fields.h"
#include "sites/GrassProductionSite.h"

void HerbivoreTutorial::Describe(platform::Fields<HerbivoreTutorial>& f) {
  f.Base<ZoneIntroTutorial>().Add("grassProductionSite", &HerbivoreTutorial::grassProductionSite);
}

void HerbivoreTutorial::EnsureFoodSource() {
  if (GrassProductionSite* field = grassProductionSite.Get()) field->TryUnlockAutomaticallyFirstSlot();
}

void HerbivoreTutorial::UnlockFoodSourceWithAnimation(std::function<void()> done) {
  GrassProductionSite* field = grassProductionSite.Get();
  if (field == nullptr) {
    // Without a field the callback runs straight away, so a caller waiting on it can go on.
    if (done) done();
    return;
  }
  field->TryUnlockAutomaticallyFirstSlotWithAnimation(std::move(done));
}
