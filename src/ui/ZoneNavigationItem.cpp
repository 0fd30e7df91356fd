/*
 * Runs one zone's row in the zone list: travel, purchase and collecting idle income. Init binds
 * the row to a zone, wires the buttons and subscribes to the unlock states; UpdateState then
 * redraws from the gameplay data and stores the income in _income. The collect handlers pay out
 * that stored amount, so what the player sees is what is credited. Purchases and collections
 * change the data, save and then redraw.
 */
#include "ui/ZoneNavigationItem.h"

#include <cmath>

#include <fmt/format.h>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "ui/NotificationOverlay.h"
#include "ui/PopupSelectZone.h"
#include "ui/RewardAnnouncementContainer.h"
#include "util/MoneyUtils.h"

void ZoneNavigationItem::Describe(platform::Fields<ZoneNavigationItem>& f) {
  f.Add("siteIcon", &ZoneNavigationItem::siteIcon)
      .Add("unlockProgressLabel", &ZoneNavigationItem::unlockProgressLabel)
      .Add("unlockProgressBarFG", &ZoneNavigationItem::unlockProgressBarFG)
      .Add("lockedRoot", &ZoneNavigationItem::lockedRoot)
      .Add("unlockedRoot", &ZoneNavigationItem::unlockedRoot)
      .Add("claimIncomeButtonGroup", &ZoneNavigationItem::claimIncomeButtonGroup)
      .Add("pin", &ZoneNavigationItem::pin)
      .Add("goButton", &ZoneNavigationItem::goButton)
      .Add("claimIncomeButton", &ZoneNavigationItem::claimIncomeButton)
      .Add("claimIncomeExtraButton", &ZoneNavigationItem::claimIncomeExtraButton)
      .Add("buyButton", &ZoneNavigationItem::buyButton)
      .Add("buyZoneAttentionDot", &ZoneNavigationItem::buyZoneAttentionDot)
      .Add("travelZoneAttentionDot", &ZoneNavigationItem::travelZoneAttentionDot)
      .Add("incomeValue", &ZoneNavigationItem::incomeValue)
      .Add("unlockPrice", &ZoneNavigationItem::unlockPrice);
}

std::string ZoneNavigationItem::ProgressLabel(float progress) {
  // Whole percents, rounded up, shown with the one decimal the layout expects;
  // the nudge keeps 3 of 10 animals (0.3f is 0.30000001) at 30, not 31.
  const double percent = std::ceil(static_cast<double>(progress) * 100.0 - 1e-4);
  // At zero progress the ceil of -0.0001 is negative zero, which would print as "-0.0"; the test
  // replaces it with plain 0.
  return fmt::format("{:.1f}% unlocked", percent <= 0.0 ? 0.0 : percent);
}

// Multiplies the income and rounds to the nearest whole number, with halves going to the even
// side: 6.5 becomes 6 and 7.5 becomes 8. std::round would give 7 for the first.
int ZoneNavigationItem::ExtraIncome(int income) {
  const double raised = static_cast<double>(income) * static_cast<double>(ExtraIncomeMultiplier);
  const double lower = std::floor(raised);
  const double fraction = raised - lower;
  double rounded = fraction < 0.5 ? lower : lower + 1.0;
  // A half goes to the even neighbour.
  if (fraction == 0.5 && std::fmod(lower, 2.0) == 0.0) rounded = lower;
  return static_cast<int>(rounded);
}

// May be called again on the same row for another zone: the handlers, the subscriptions and the
// copied config are all replaced.
void ZoneNavigationItem::Init(int zoneIndex) {
  _zoneIndex = zoneIndex;
  GameplayManager* hub = GameplayManager::Instance();
  const ZoneConfig* zone = hub != nullptr ? hub->Config().GetZoneConfig(zoneIndex) : nullptr;
  // The config is copied into the row; without a hub or a matching zone the row falls back to a
  // default one.
  _zoneConfig = zone != nullptr ? *zone : ZoneConfig{};
  _unlockPrice = _zoneConfig.PurchasePrice;
  if (platform::ui::Text* price = unlockPrice.Get()) price->SetText(MoneyUtils::FormatMoney(_unlockPrice, 2));
  // Removed before added: opening the list again never doubles a handler.
  const auto wire = [this](const platform::Ref<platform::ui::Button>& ref, auto handler) {
    if (platform::ui::Button* b = ref.Get()) {
      b->onClick().RemoveListeners(*this);
      b->onClick().AddListener(*this, handler);
    }
  };
  wire(goButton, [this] { GoToZone(); });
  wire(claimIncomeButton, [this] { OnCollectButtonClicked(); });
  wire(claimIncomeExtraButton, [this] { OnCollectExtraButtonClicked(); });
  wire(buyButton, [this] { OnBuyButtonClicked(); });
  UpdateState();
  // Drops the subscriptions of an earlier Init, which would otherwise run UpdateState several
  // times for one change.
  subscriptions.Clear();
  if (hub == nullptr) return;
  subscriptions.Add(hub->NextZoneProgressUnlockedState().Observe().Subscribe([this] { UpdateState(); }));
  // Skip(1) passes over the first value delivered, as the row was already drawn above.
  subscriptions.Add(hub->NextZoneUnlockedState().Observe().Skip(1).Subscribe([this] { UpdateState(); }));
}

void ZoneNavigationItem::UpdateState() {
  GameplayManager* hub = GameplayManager::Instance();
  // A negative index stands for no zone, so there is nothing to draw.
  if (hub == nullptr || _zoneIndex < 0) return;
  const Tamberlin::Data::GameplayData& data = hub->Data();
  const bool unlocked = data.IsZoneUnlocked(_zoneIndex);
  if (platform::GameObject* root = unlockedRoot.Get()) root->SetActive(unlocked);
  if (platform::GameObject* root = lockedRoot.Get()) root->SetActive(!unlocked);
  if (!unlocked) {
    const int required =
        hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(_zoneConfig.ID.Value.Value()).RequiredProgressLevel;
    // Depends on the unlock progress, not on money: with a required level of 5 the button is
    // hidden at 4 and shown at 5. Whether the price can be paid is settled on the click.
    if (platform::ui::Button* buy = buyButton.Get()) buy->gameObject().SetActive(data.UnlockProgressLevel >= required);
  }
  const bool current = _zoneIndex == hub->ZoneID();
  if (platform::GameObject* mark = pin.Get()) mark->SetActive(current);
  if (platform::ui::Button* go = goButton.Get()) go->gameObject().SetActive(!current);

  const float progress = hub->GetZoneProgressValue(_zoneIndex);
  if (platform::ui::Text* label = unlockProgressLabel.Get()) label->SetText(ProgressLabel(progress));
  if (platform::ui::Image* bar = unlockProgressBarFG.Get()) bar->SetFillAmount(progress);

  int income = 0;
  // The zone the player is in earns no idle income here, and the calculation is not even called
  // for it. A failed calculation also stores 0, so no amount from an earlier refresh remains
  // collectable.
  if (!current && hub->CalculateIdleIncome(_zoneIndex, income)) {
    _income = income;
  } else {
    _income = 0;
  }
  if (platform::ui::Text* value = incomeValue.Get()) value->SetText(MoneyUtils::FormatMoney(_income, 2));
  for (const auto* ref : {&claimIncomeButton, &claimIncomeExtraButton}) {
    // With nothing to collect both buttons are disabled; the handlers test the amount again
    // themselves.
    if (platform::ui::Button* b = ref->Get()) b->SetInteractable(_income > 0);
  }
}

void ZoneNavigationItem::GoToZone() {
  if (PopupSelectZone* list = PopupSelectZone::Instance()) list->Close();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    // The index is cast straight to a scene, so the GameplayScene values have to follow the zone
    // indexes.
    hub->LoadZoneScene(static_cast<GameplayManager::GameplayScene>(_zoneIndex));
  }
}

void ZoneNavigationItem::OnBuyButtonClicked() {
  GameplayManager* hub = GameplayManager::Instance();
  // Checked again on the click, so a second click on a zone just bought is not charged.
  if (hub == nullptr || hub->Data().IsZoneUnlocked(_zoneIndex)) return;
  // Payment comes before the unlock: if the money is refused, the zone stays locked and nothing is
  // saved.
  if (!hub->Data().SubtractMoney(_unlockPrice)) return;
  hub->DoUnlockZone(_zoneIndex);
  // Saved at once, like a site: a kill right after buying keeps the zone.
  hub->SaveData();
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::CashRegister);
  UpdateState();
  AnalyticManager::LogEvent("unlock_zone_ui", "zone", std::to_string(_zoneIndex));
}

void ZoneNavigationItem::OnCollectButtonClicked() { CollectIdleIncome(false); }

void ZoneNavigationItem::OnCollectExtraButtonClicked() {
  // Tested before the advert, so nobody watches one for an empty reward.
  if (_income <= 0) return;
  AdManager::ShowRewardedAds("ClaimIncomeAds", *this, [this] { CollectIdleIncome(true); });
}

void ZoneNavigationItem::CollectIdleIncome(bool useMultiplier) {
  // The amount is the one from the last UpdateState, the same number the row displays, and is not
  // calculated anew here.
  int amount = _income;
  if (amount <= 0) return;
  if (useMultiplier) amount = ExtraIncome(amount);
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  // Credited in full now, the zone's clock restarted and both saved: the
  // coins only show it, and leaving meanwhile loses nothing.
  hub->Data().AddMoney(amount);
  // Without this restart the same idle time could be paid out again.
  hub->ResetZoneIdleTime(_zoneIndex);
  hub->SaveData();
  if (NotificationOverlay* overlay = NotificationOverlay::Instance()) {
    if (RewardAnnouncementContainer* rewards = overlay->RewardContainer()) {
      // Stays empty when the button group is not set, so the coin show gets no starting point from
      // this row.
      std::optional<platform::Vector2> from;
      if (platform::GameObject* group = claimIncomeButtonGroup.Get()) {
        from = platform::ui::RectTransform::Of(*group).ScreenCenter();
      }
      rewards->SpawnMoneyShow(10, from);
    }
  }
  // Recalculates after the clock restart, so the label and the collect buttons no longer reflect
  // the amount just paid.
  UpdateState();
}

// Clear ends the current subscriptions but leaves the container usable, so a later Init can fill
// it again. Until then a disabled row no longer reacts to unlock changes.
void ZoneNavigationItem::OnDisable() { subscriptions.Clear(); }

// Dispose is final, unlike the Clear above, and fits here because the row does not come back.
void ZoneNavigationItem::OnDestroy() { subscriptions.Dispose(); }
