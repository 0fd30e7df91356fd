#pragma once

#include "platform/ui/Text.h"
#include "player/ActionInteractRegion.h"

// An action region that only shows a price; its owner reads PriceInMoney when
// the hold completes and takes the money itself.
class MoneyUnlockActionInteractRegion : public ActionInteractRegion {
 public:
  void Initialize(int priceInMoney);
  int PriceInMoney() const { return priceInMoney; }

  static void Describe(platform::Fields<MoneyUnlockActionInteractRegion>& f);

 private:
  platform::Ref<platform::ui::Text> priceLabel;
  int priceInMoney = 0;
};
