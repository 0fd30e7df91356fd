/*
 * Opens the overlay panel through the panel manager and passes reward announcements on to its
 * container. Show registers the panel as the shared instance, and disappearing or being destroyed
 * withdraws it, so other code finds the overlay only in between.
 */
#include "ui/NotificationOverlay.h"

#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"
#include "ui/RewardAnnouncementContainer.h"

void NotificationOverlay::Describe(platform::Fields<NotificationOverlay>& f) {
  f.Base<UIPanel>()
      .Add("moneyLabelPoint", &NotificationOverlay::moneyLabelPoint)
      .Add("defaultPoint", &NotificationOverlay::defaultPoint)
      .Add("rewardAnnouncementContainer", &NotificationOverlay::rewardAnnouncementContainer);
}

NotificationOverlay* NotificationOverlay::Show() {
  // A zone loaded without the session (tests, tools) has no panels.
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  // The cast gives null both when no panel could be made and when the panel is of another class.
  auto* overlay = dynamic_cast<NotificationOverlay*>(gui->NewPanel(PanelId));
  if (overlay == nullptr) return nullptr;
  // Registered before the appear step, so code run by that step can already find the overlay.
  instance = overlay;
  overlay->OnAppear();
  return overlay;
}

void NotificationOverlay::OnDisappear() {
  UIPanel::OnDisappear();
  if (instance == this) instance.Reset();
}

void NotificationOverlay::OnDestroy() {
  if (instance == this) instance.Reset();
}

void NotificationOverlay::SpawnRewardAnnouncement(RewardType rewardType, int rewardAmount, bool isBigAmount,
                                                  std::function<void()> doneCallback) {
  RewardAnnouncementContainer* container = rewardAnnouncementContainer.Get();
  if (container == nullptr) {
    // With nothing to play, the callback runs at once, so a caller waiting on it still goes on.
    if (doneCallback) doneCallback();
    return;
  }
  container->SpawnAnnouncement(rewardType, rewardAmount, isBigAmount, std::move(doneCallback));
}

RewardAnnouncementContainer* NotificationOverlay::RewardContainer() const { return rewardAnnouncementContainer.Get(); }
