/*
 * Passes reward offers on to the play screen's icon and money rewards to the overlay's container,
 * looking both up on each call. A missing screen, icon, overlay or container is tolerated.
 */
#include "ui/RewardOfferHost.h"

#include <optional>

#include "ui/NotificationIcon.h"
#include "ui/NotificationOverlay.h"
#include "ui/PlayScreen.h"
#include "ui/RewardAnnouncementContainer.h"

IRewardOfferHost* RewardOfferHost::Find() {
  static RewardOfferHost host;
  return &host;
}

// Without an icon to show, `onClicked` is dropped and the caller isn't told.
void RewardOfferHost::ShowOfferIcon(int amount, bool isFree, std::function<void()> onClicked) {
  PlayScreen* screen = PlayScreen::Instance();
  NotificationIcon* icon = screen != nullptr ? screen->NotificationIconOf() : nullptr;
  if (icon != nullptr) icon->Show(amount, isFree, std::move(onClicked));
}

void RewardOfferHost::HideOfferIcon() {
  PlayScreen* screen = PlayScreen::Instance();
  NotificationIcon* icon = screen != nullptr ? screen->NotificationIconOf() : nullptr;
  if (icon != nullptr) icon->Hide(false);
}

// True means the coin flight was started, not that the money has arrived; false means nothing was
// announced or credited.
bool RewardOfferHost::AnnounceMoneyReward(int amount) {
  NotificationOverlay* overlay = NotificationOverlay::Instance();
  RewardAnnouncementContainer* container = overlay != nullptr ? overlay->RewardContainer() : nullptr;
  if (container == nullptr) return false;
  container->SpawnMoney2(amount, std::nullopt, {});
  return true;
}
