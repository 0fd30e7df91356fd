#pragma once

#include <functional>

#include "core/IRewardOfferHost.h"

// The play screen's reward icon and the overlay's money announcement, as the
// floor regions reach them. Stateless: each call looks the panels up.
class RewardOfferHost : public IRewardOfferHost {
 public:
  // The one instance, for the composition root's lookup.
  static IRewardOfferHost* Find();

  void ShowOfferIcon(int amount, bool isFree, std::function<void()> onClicked) override;
  void HideOfferIcon() override;
  bool AnnounceMoneyReward(int amount) override;
};
