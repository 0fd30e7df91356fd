#pragma once

#include "items/MoneyItemContainer.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "util/VLBehaviour.h"

// A money pile that holds some bundles when the scene starts: the purse of
// the developer sandbox, where no visitors pay yet. Bundles carry the zone's
// money per unit item, like a visitor's payment.
class StarterMoneyPile : public VLBehaviour {
 public:
  MoneyItemContainer* Pile() const { return pile.Get(); }
  // Lays `count` more bundles on the pile (as many as fit).
  void AddBundles(int count);

  static void Describe(platform::Fields<StarterMoneyPile>& f);

 protected:
  void Start() override;

 private:
  platform::Ref<MoneyItemContainer> pile;
  int startBundles = 0;
};
