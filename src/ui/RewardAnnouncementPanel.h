#pragma once

#include "platform/core/Ref.h"
#include "util/MoneyUtils.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

// The "+amount" badge of a reward: pops up over a turning light, holds, and goes.
class RewardAnnouncementPanel : public VLBehaviour {
 public:
  platform::Ref<platform::ui::RectTransform> backgroundRectTransform;
  platform::Ref<platform::ui::Text> rewardAmountLabel;
  float animInDuration = 0.3f;
  float displayDuration = 0.4f;
  float animOutDuration = 0.3f;

  static void Describe(platform::Fields<RewardAnnouncementPanel>& f);

  void Show(int rewardAmount);
  // The show time is the badge's own.
  void Show(int rewardAmount, float /*showDuration*/) { Show(rewardAmount); }

 protected:
  void OnDestroy() override;
};
