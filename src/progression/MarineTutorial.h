#pragma once

#include "progression/ZoneIntroTutorial.h"

class FishingSite;

// The coast's intro: the sea lion pen with its first sea lion, then the
// fishing pier.
class MarineTutorial : public ZoneIntroTutorial {
 public:
  platform::Ref<FishingSite> fishingSite;

  static void Describe(platform::Fields<MarineTutorial>& f);

 protected:
  void EnsureFoodSource() override;
  void UnlockFoodSourceWithAnimation(std::function<void()> done) override;
};
