/*
 * Runs one hire row, where a new staff member is paid for with money or with a countdown of
 * watched adverts. Load fetches the config and the saved record on first need, and both ways of
 * paying end in Hire, followed by a save and a StateChanged event. The click handlers don't redraw
 * the row: labels and buttons change in UpdateState. That call also sets the buy button's type,
 * which OnBuyClicked later reads to decide what a click means.
 */
#include "ui/StaffHireItem.h"

#include <string>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "ui/ShopButton.h"
#include "util/VLVibrate.h"

void StaffHireItem::Describe(platform::Fields<StaffHireItem>& f) {
  f.Add("iconImage", &StaffHireItem::iconImage)
      .Add("staffCountLabel", &StaffHireItem::staffCountLabel)
      .Add("shopButtonBuy", &StaffHireItem::shopButtonBuy)
      .Add("shopButtonWatchAds", &StaffHireItem::shopButtonWatchAds)
      .Add("adsWatchCountLabel", &StaffHireItem::adsWatchCountLabel)
      .Add("staffType", &StaffHireItem::staffType)
      .Add("staffSiteID", &StaffHireItem::staffSiteID);
}

void StaffHireItem::Awake() {
  // The subscriptions are tied to this row, so the captured `this` isn't called after the row is
  // gone.
  if (ShopButton* buy = shopButtonBuy.Get()) buy->ButtonClicked().Subscribe([this] { OnBuyClicked(); }).AddTo(*this);
  if (ShopButton* ads = shopButtonWatchAds.Get()) {
    ads->ButtonClicked().Subscribe([this] { OnWatchAdsClicked(); }).AddTo(*this);
  }
}

// Runs its lookup once. If the manager doesn't exist yet, `loaded` stays false and the next call
// tries again, which is why the entry points call it first.
void StaffHireItem::Load() {
  if (loaded) return;
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  loaded = true;
  auto record = hub->Data().LoadStaffSiteStateData(staffType, staffSiteID);
  config = record.config;
  stateData = record.state;
}

int StaffHireItem::StaffCount() const { return stateData ? stateData->StaffCount : 0; }

void StaffHireItem::UpdateState() {
  Load();
  GameplayManager* hub = GameplayManager::Instance();
  if (config == nullptr || !stateData || hub == nullptr) return;
  const int count = stateData->StaffCount;
  ShopButton* buy = shopButtonBuy.Get();
  ShopButton* ads = shopButtonWatchAds.Get();
  const auto show = [](ShopButton* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
  };
  // The row is full at the configured maximum or when the cost list runs out: with a maximum of 5
  // but three costs, a count of 3 already shows "3 (MAX)". The cast turns a negative count into a
  // huge one, so it ends here too and the index below stays in range.
  if (count >= config->MaxStaffCount || static_cast<size_t>(count) >= config->StaffHireCosts.size()) {
    if (platform::ui::Text* label = staffCountLabel.Get()) label->SetText(std::to_string(count) + " (MAX)");
    show(buy, false);
    show(ads, false);
    if (platform::ui::Text* label = adsWatchCountLabel.Get()) label->gameObject().SetActive(false);
    return;
  }
  if (platform::ui::Text* label = staffCountLabel.Get()) {
    label->SetText(std::to_string(count) + " \u2192 " + std::to_string(count + 1));
  }
  // The current count is the index of the next hire's price: with 2 staff, entry 2 prices the
  // third.
  const int price = config->StaffHireCosts[static_cast<size_t>(count)];
  if (buy != nullptr) {
    buy->SetPriceInMoney(price);
    buy->SetButtonType(hub->Data().Money() < price ? ShopButton::ShopButtonType::InsufficientMoney
                                                   : ShopButton::ShopButtonType::BuyWithMoney);
  }
  if (ads != nullptr) ads->SetButtonType(ShopButton::ShopButtonType::BuyByWatchingAds);
  if (platform::ui::Text* label = adsWatchCountLabel.Get()) {
    label->gameObject().SetActive(true);
    // The record stores adverts still to watch, while the label shows those done: 3 needed and 2
    // left gives "1/3".
    const int watched = config->AdsWatchCountToHire - stateData->CurrentAdsWatchCountToHire;
    label->SetText(std::to_string(watched) + "/" + std::to_string(config->AdsWatchCountToHire));
  }
  show(buy, true);
  show(ads, true);
}

// Needs a loaded `stateData`, and leaves payment, limits and saving to the caller. The count goes
// up before the notification so that listeners read the new number.
void StaffHireItem::Hire() {
  stateData->StaffCount += 1;
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::Upgrade);
  VLVibrate::Haptic(VlHapticTypes::Success);
  // The staff room hears of it and sends the new people out.
  stateData->NotifyStateChange();
  AnalyticManager::LogEvent("hire_staff");
}

void StaffHireItem::OnBuyClicked() {
  Load();
  GameplayManager* hub = GameplayManager::Instance();
  ShopButton* buy = shopButtonBuy.Get();
  if (hub == nullptr || buy == nullptr || config == nullptr || !stateData) return;
  // Relies on the type set by the last UpdateState; the real balance is tested by SubtractMoney
  // below.
  if (buy->ButtonType() == ShopButton::ShopButtonType::InsufficientMoney) {
    hub->Data().NotifyInsufficientMoney();
    return;
  }
  const int count = stateData->StaffCount;
  if (buy->ButtonType() != ShopButton::ShopButtonType::BuyWithMoney || count >= config->MaxStaffCount ||
      static_cast<size_t>(count) >= config->StaffHireCosts.size()) {
    return;
  }
  // Payment comes last among the checks, so a refused click costs nothing, and a failed payment
  // hires nobody.
  if (!hub->Data().SubtractMoney(config->StaffHireCosts[static_cast<size_t>(count)])) return;
  Hire();
  hub->SaveData();
  stateChanged.OnNext();
}

void StaffHireItem::OnWatchAdsClicked() {
  Load();
  if (config == nullptr || !stateData || stateData->StaffCount >= config->MaxStaffCount) return;
  // The advert may end after this row has been destroyed; the Ref then yields null and the
  // callback does nothing.
  platform::Ref<StaffHireItem> self(this);
  AdManager::ShowRewardedAds("HireStaff", [self] {
    if (StaffHireItem* item = self.Get()) item->OnAdvertWatched();
  });
}

void StaffHireItem::OnAdvertWatched() {
  Load();
  GameplayManager* hub = GameplayManager::Instance();
  if (config == nullptr || !stateData || hub == nullptr) return;
  AnalyticManager::LogEvent("hire_staff_with_ads");
  stateData->CurrentAdsWatchCountToHire -= 1;
  if (stateData->CurrentAdsWatchCountToHire <= 0) {
    // The countdown is refilled before Hire notifies, so listeners see a fresh one. With 3 needed,
    // the third advert takes it from 1 to 0, back to 3, and hires.
    stateData->CurrentAdsWatchCountToHire = config->AdsWatchCountToHire;
    Hire();
  }
  hub->SaveData();
  stateChanged.OnNext();
}
