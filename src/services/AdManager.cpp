#include "services/AdManager.h"

#include <string>

#include "core/GameManager.h"
#include "platform/core/Log.h"

void AdManager::ShowRewardedAds(std::string_view placement, const std::function<void()>& onGetReward,
                                const std::function<void()>& onStart, const std::function<void()>& onFinish) {
  if (GameManager::EnableAds()) {
    platform::Log::Info("rewarded advert '" + std::string(placement) +
                        "': no advert network is present, the reward is granted at once");
    if (onStart) onStart();
  }
  if (onGetReward) onGetReward();
  if (onFinish) onFinish();
}
