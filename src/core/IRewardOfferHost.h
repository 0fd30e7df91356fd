#pragma once

#include <functional>

#include "core/ServiceLookup.h"

// What the floor regions ask of the play screen for a reward on offer: the
// icon at the screen's edge and the announcement that pays an amount out. The
// ui layer implements it; the composition root installs the lookup.
class IRewardOfferHost : public ServiceLookup<IRewardOfferHost> {
 public:
  virtual ~IRewardOfferHost() = default;

  // The icon with `amount`; a tap calls `onClicked`.
  virtual void ShowOfferIcon(int amount, bool isFree, std::function<void()> onClicked) = 0;
  virtual void HideOfferIcon() = 0;
  // A badge and coins that credit `amount` to the saved money as they arrive;
  // false when there is no screen to show them (the caller credits itself).
  virtual bool AnnounceMoneyReward(int amount) = 0;

 protected:
  IRewardOfferHost() = default;
};
