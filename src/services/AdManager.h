#pragma once

#include <functional>
#include <string_view>

// The advert layer as the game calls it. Every reward an advert pays for goes
// through ShowRewardedAds, and the caller grants it only in `onGetReward`.
//
// With adverts switched off (GameManager::EnableAds) the reward is granted at
// once and nothing is shown. There is no advert network on this build yet:
// with adverts on, the request is logged and the reward granted at once too.
class AdManager {
 public:
  // Placements of the rewarded adverts.
  static constexpr std::string_view UnlockSitePlacement = "UnlockSite";
  static constexpr std::string_view UnlockGrassSlotPlacement = "UnlockGrassSlot";

  // `onStart` when an advert begins playing, `onFinish` when the request is
  // over (after the reward, if any). Each may be empty.
  static void ShowRewardedAds(std::string_view placement, const std::function<void()>& onGetReward,
                              const std::function<void()>& onStart = {}, const std::function<void()>& onFinish = {});
};
