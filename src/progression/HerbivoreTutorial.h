#pragma once

#include "progression/ZoneIntroTutorial.h"

class GrassProductionSite;

// The meadow's intro: the tortoise pen with its first tortoise, then the
// grass field's first slot.
class HerbivoreTutorial : public ZoneIntroTutorial {
 public:
  platform::Ref<GrassProductionSite> grassProductionSite;

  static void Describe(platform::Fields<HerbivoreTutorial>& f);

 protected:
  void EnsureFoodSource() override;
  void UnlockFoodSourceWithAnimation(std::function<void()> done) override;
};
