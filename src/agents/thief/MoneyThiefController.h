#pragma once

#include <vector>

#include "agents/thief/ThiefController.h"

class Item;
class MoneyItem;

namespace Tamberlin {

// Grabs up to 20 bundles from the checkout's pile and runs; caught, it drops
// them in a splash around itself and the catcher sweeps them up, each bundle
// worth what it held on the pile.
class MoneyThiefController : public ThiefController {
 public:
  static constexpr int MaxStolenBundles = 20;
  static constexpr float SplashRadius = 1.5f;
  static constexpr float SplashHeight = 0.3f;
  static constexpr float SplashFlight = 0.3f;
  static constexpr float CollectDelay = 1.3f;

  ThiefType Type() const override { return ThiefType::Money; }
  // What the bundles in its hands are worth together.
  int StolenValue() const;
  int StolenBundleCount() const;

  static void Describe(platform::Fields<MoneyThiefController>& f);

 protected:
  void Awake() override;
  bool Begin() override;
  bool TakeLoot() override;
  platform::Routine CaughtRoutine(platform::InterfaceRef<IThiefCatcher> catcher) override;

 private:
  std::vector<platform::Ref<MoneyItem>> stolenBundles;
  // The bundles splashed at the catch and those still there to collect; room
  // for a full haul is made when the thief appears, not at the catch.
  std::vector<platform::Ref<Item>> splashedBundles;
  std::vector<Item*> collectedBundles;
};

}  // namespace Tamberlin
