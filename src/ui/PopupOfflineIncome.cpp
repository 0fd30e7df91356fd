/*
 * Offers an amount of money, credits it once and plays a countdown before closing. Show stores the
 * amount and displays the panel. ClaimNormal and ClaimExtra both lead through MarkClaimed to
 * Claim, which pays, saves and starts RunDownCounter; that routine closes the popup at the end.
 * The `claimed` flag is what keeps the two paths from paying twice.
 */
#include "ui/PopupOfflineIncome.h"

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "ui/GUIManager.h"
#include "ui/NotificationOverlay.h"
#include "ui/RewardAnnouncementContainer.h"
#include "ui/UIEffectBubbling.h"

void PopupOfflineIncome::Describe(platform::Fields<PopupOfflineIncome>& f) {
  f.Base<UIPopupPanel>()
      .Add("rewardAmountText", &PopupOfflineIncome::rewardAmountText)
      .Add("claimExtraButton", &PopupOfflineIncome::claimExtraButton)
      .Add("claimNormalButton", &PopupOfflineIncome::claimNormalButton);
}

PopupOfflineIncome* PopupOfflineIncome::Show(int amount) {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupOfflineIncome*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->Initialize(amount);
  popup->OnAppear();
  return popup;
}

// Rounding the step up keeps the count within 30, and the last step takes the remainder, so the
// steps add up to the amount. For 1000 the step is 1029 / 30 = 34: 29 steps of 34 make 986 and the
// last is 14. Zero or less gives no steps.
std::vector<int> PopupOfflineIncome::PayoutSteps(int amount) {
  std::vector<int> steps;
  if (amount <= 0) return steps;
  const int step = (amount + 29) / 30;
  for (int left = amount; left > 0; left -= step) steps.push_back(left < step ? left : step);
  return steps;
}

void PopupOfflineIncome::Initialize(int amount) {
  incomeAmount = amount;
  claimed = false;
  WriteAmount(amount);
}

void PopupOfflineIncome::WriteAmount(int amount) {
  if (platform::ui::Text* text = rewardAmountText.Get()) text->SetText(MoneyUtils::FormatMoneyInto(amountBuffer, amount, 2));
}

void PopupOfflineIncome::OnAppear() {
  UIPopupPanel::OnAppear();
  StartRoutine(ShowNormalButtonLater());
}

// The plain claim button stays hidden for the first 3 s. It is fetched again after the wait, as it
// may have been destroyed meanwhile.
platform::Routine PopupOfflineIncome::ShowNormalButtonLater() {
  platform::ui::Button* normal = claimNormalButton.Get();
  if (normal == nullptr) co_return;
  normal->gameObject().SetActive(false);
  co_await platform::Wait(3.0f);
  if (platform::ui::Button* later = claimNormalButton.Get()) later->gameObject().SetActive(true);
}

void PopupOfflineIncome::RegisterEvent() {
  if (platform::ui::Button* b = claimNormalButton.Get()) b->onClick().AddListener(*this, [this] { ClaimNormal(); });
  if (platform::ui::Button* b = claimExtraButton.Get()) b->onClick().AddListener(*this, [this] { ClaimExtra(); });
}

void PopupOfflineIncome::UnregisterEvent() {
  for (const auto* ref : {&claimNormalButton, &claimExtraButton}) {
    if (platform::ui::Button* b = ref->Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupOfflineIncome::ClaimNormal() {
  // The back button also lands here, so repeated presses during the countdown must not pay again.
  if (claimed) return;
  MarkClaimed();
  Claim(incomeAmount, 0.2f);
}

void PopupOfflineIncome::ClaimExtra() {
  if (claimed) return;
  platform::Ref<PopupOfflineIncome> self(this);
  // Nothing is marked claimed until the reward callback runs, so without a reward the plain claim
  // stays open. The callback may come after the popup is gone or the income was taken, hence the
  // Ref and the second check.
  AdManager::ShowRewardedAds("ClaimExtraOfflineIncome", [self] {
    PopupOfflineIncome* popup = self.Get();
    if (popup == nullptr || popup->claimed) return;
    popup->MarkClaimed();
    // An income of 500 pays 1500, and the counter runs down from 1500 too.
    popup->Claim(popup->incomeAmount * extraMultiplier, 0.5f);
  });
}

void PopupOfflineIncome::MarkClaimed() {
  claimed = true;
  if (platform::ui::Button* extra = claimExtraButton.Get()) {
    if (auto* bubbling = extra->GetComponent<UIEffectBubbling>()) bubbling->StopEffect(false);
  }
}

void PopupOfflineIncome::Claim(int amount, float pause) {
  // Credited in full and saved now: quitting while the counter runs loses nothing.
  if (GameplayManager* hub = GameplayManager::Instance()) {
    hub->Data().AddMoney(amount);
    hub->SaveData();
  }
  if (NotificationOverlay* overlay = NotificationOverlay::Instance()) {
    if (RewardAnnouncementContainer* rewards = overlay->RewardContainer()) rewards->SpawnMoneyShow(10, std::nullopt);
  }
  StartRoutine(RunDownCounter(amount, pause));
}

// Purely visual, as the money is already credited. For 1000 with a pause of 0.2 s it takes about
// 0.2 + 30 x 0.05 + 0.5 = 2.2 s.
platform::Routine PopupOfflineIncome::RunDownCounter(int amount, float pause) {
  co_await platform::Wait(pause);
  int left = amount;
  for (int step : PayoutSteps(amount)) {
    left -= step;
    WriteAmount(left);
    co_await platform::Wait(0.05f);
  }
  // Leaves the final zero readable for a moment before closing.
  co_await platform::Wait(0.5f);
  Close();
}

void PopupOfflineIncome::Close() {
  platform::Tweens::KillOwnedBy(*this);
  UIPopupPanel::Close();
  if (instance == this) instance.Reset();
}

void PopupOfflineIncome::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
