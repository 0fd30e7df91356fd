#pragma once

#include "platform/core/Ref.h"
#include <functional>

#include "ui/RewardType.h"
#include "ui/UIPanel.h"

namespace platform::ui {
class RectTransform;
}

class RewardAnnouncementContainer;

// The overlay above the popups where reward announcements appear; shown by
// the zone hub when a zone starts.
class NotificationOverlay : public UIPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::NotificationOverlay;

  platform::Ref<platform::ui::RectTransform> moneyLabelPoint;  // where rewards fly to
  platform::Ref<platform::ui::RectTransform> defaultPoint;     // where announcements start
  platform::Ref<RewardAnnouncementContainer> rewardAnnouncementContainer;

  static void Describe(platform::Fields<NotificationOverlay>& f);
  // The overlay while it is shown, else null.
  static NotificationOverlay* Instance() { return instance.Get(); }
  static NotificationOverlay* Show();

  UiPanelType GetID() const override { return PanelId; }
  RewardAnnouncementContainer* RewardContainer() const;
  // A badge and a swarm of icons; credits nothing (the caller does).
  void SpawnRewardAnnouncement(RewardType rewardType, int rewardAmount, bool isBigAmount,
                               std::function<void()> doneCallback);
  void OnDisappear() override;

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<NotificationOverlay> instance;
};
