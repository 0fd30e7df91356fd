/*
 * Supplies the food source step of the zone intro by passing it to the fishing site, at once or
 * animated.
 */
#include "progression/MarineTutorial.h"

#include "platform/data/Fields.h"
#include "sites/FishingSite.h"

void MarineTutorial::Describe(platform::Fields<MarineTutorial>& f) {
  f.Base<ZoneIntroTutorial>().Add("fishingSite", &MarineTutorial::fishingSite);
}

void MarineTutorial::EnsureFoodSource() {
  if (FishingSite* pier = fishingSite.Get()) pier->TryUnlockAutomatically();
}

void MarineTutorial::UnlockFoodSourceWithAnimation(std::function<void()> done) {
  FishingSite* pier = fishingSite.Get();
  if (pier == nullptr) {
    // No pier means nothing to animate, so the step counts as finished.
    if (done) done();
    return;
  }
  pier->TryUnlockAutomaticallyWithAnimation([done = std::move(done)](std::function<void()> release) {
    // The site hands over its own release callback, which runs before `done`; either may be empty.
    if (release) release();
    if (done) done();
  });
}
