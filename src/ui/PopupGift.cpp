/*
 * Takes the gift popup from waiting to claimed. Init shows the wait layer and follows the
 * countdown; once that has run out, TransitionToClaimState swaps the layers, sets hasReward and
 * plays the opening. A claim clears hasReward, sets claiming, credits and saves the money, and
 * leaves the reset and the closing until the reward announcement has been shown. The two flags
 * keep this order: hasReward lets a single claim through, and claiming tells Show and Close that
 * the reset is still owed.
 */
#include "ui/PopupGift.h"

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "ui/GUIManager.h"
#include "ui/GiftIcon.h"
#include "ui/NotificationOverlay.h"
#include "ui/UIEffectBubbling.h"

void PopupGift::Describe(platform::Fields<PopupGift>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupGift::closeButtons)
      .Add("waitLayer", &PopupGift::waitLayer)
      .Add("claimLayer", &PopupGift::claimLayer)
      .Add("countdownLabel", &PopupGift::countdownLabel)
      .Add("giftIconBackgroundGlowRectTransform", &PopupGift::giftIconBackgroundGlowRectTransform)
      .Add("giftIconRectTransform", &PopupGift::giftIconRectTransform)
      .Add("giftCapRectTransform", &PopupGift::giftCapRectTransform)
      .Add("giftCapAnimFromPositionTransform", &PopupGift::giftCapAnimFromPositionTransform)
      .Add("giftCapAnimToPositionTransform", &PopupGift::giftCapAnimToPositionTransform)
      .Add("giftAmountLabelCountdownLayer", &PopupGift::giftAmountLabelCountdownLayer)
      .Add("giftAmountLabelClaimLayer", &PopupGift::giftAmountLabelClaimLayer)
      .Add("claimExtraButton", &PopupGift::claimExtraButton)
      .Add("claimNormalButton", &PopupGift::claimNormalButton);
}

PopupGift* PopupGift::Show(bool forceShow) {
  GameplayManager* hub = GameplayManager::Instance();
  // A forced show passes even without a manager; Init then closes the popup again.
  if (!forceShow && (hub == nullptr || !hub->ShouldShowPopupGift())) return nullptr;
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  // Coins of a claim still flying: the same popup stays as it is.
  if (PopupGift* open = instance.Get(); open != nullptr && open->claiming) return open;
  auto* popup = dynamic_cast<PopupGift*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  // Recorded before OnAppear because Init may call Close, which clears the instance. Set
  // afterwards, it would name a popup that is already closed.
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupGift::OnAppear() {
  UIPopupPanel::OnAppear();
  Init();
}

void PopupGift::Init() {
  hasReward = false;
  claiming = false;
  // Stops the endless glow and the opening of an earlier showing, which would otherwise run on
  // behind the wait layer.
  platform::Tweens::KillOwnedBy(*this);
  if (platform::GameObject* wait = waitLayer.Get()) wait->SetActive(true);
  if (platform::GameObject* claim = claimLayer.Get()) claim->SetActive(false);
  if (platform::ui::Button* normal = claimNormalButton.Get()) normal->gameObject().SetActive(false);
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) {
    Close();
    return;
  }
  const std::string_view amount = MoneyUtils::FormatMoneyInto(amountBuffer, hub->Data().GetBaseGiftRewardAmount(), 2);
  for (const auto* label : {&giftAmountLabelCountdownLayer, &giftAmountLabelClaimLayer}) {
    if (platform::ui::Text* text = label->Get()) text->SetText(amount);
  }
  // A countdown that has ended completes at once: the popup opens claimable.
  timerSubscription.Dispose();
  // A value of -1 means that no tick has come yet. It must be set before subscribing, since the
  // subscription may call back at once.
  lastSeconds = -1;
  timerSubscription = hub->Data().GiftCountdownTimerObservable().Subscribe(
      [this](int seconds) {
        lastSeconds = seconds;
        if (platform::ui::Text* label = countdownLabel.Get()) {
          label->SetText(GiftIcon::FormatCountdown(seconds, countdownBuffer));
        }
      },
      [this] {
        // Ran out while watched, or had run out before (its end comes at once);
        // a countdown dropped with the zone's record opens nothing.
        GameplayManager* current = GameplayManager::Instance();
        // Ticks 2, 1, 0 and then the end leave 0 here, and the gift opens. A countdown dropped at
        // 37 leaves 37, and nothing opens. An end without a tick leaves -1, and then the stored
        // timer decides.
        const bool ranOut = lastSeconds == 0 || (lastSeconds < 0 && current != nullptr &&
                                                 current->Data().GiftCountdownTimer <= 0);
        if (ranOut) TransitionToClaimState();
      });
}

void PopupGift::TransitionToClaimState() {
  // From here on the claim buttons have an effect; before this both claim methods return at once.
  hasReward = true;
  platform::Tweens::KillOwnedBy(*this);
  if (platform::GameObject* wait = waitLayer.Get()) wait->SetActive(false);
  if (platform::GameObject* claim = claimLayer.Get()) claim->SetActive(true);
  if (platform::ui::Button* extra = claimExtraButton.Get()) extra->gameObject().SetActive(true);
  platform::Sequence opening = platform::Tweens::Sequence();
  if (platform::ui::RectTransform* icon = giftIconRectTransform.Get()) {
    platform::Transform& t = icon->transform();
    // Ten turns of 0.08 seconds between -10 and 10 degrees and one back to zero make a wiggle of
    // 0.88 seconds.
    for (int i = 0; i < 10; ++i) {
      const float angle = i % 2 == 0 ? -10.0f : 10.0f;
      opening.Append(platform::Tweens::LocalRotate(t, platform::Vector3(0.0f, 0.0f, angle), 0.08f));
    }
    opening.Append(platform::Tweens::LocalRotate(t, platform::Vector3(0.0f), 0.08f));
  }
  platform::ui::RectTransform* cap = giftCapRectTransform.Get();
  const platform::ui::RectTransform* from = giftCapAnimFromPositionTransform.Get();
  const platform::ui::RectTransform* to = giftCapAnimToPositionTransform.Get();
  if (cap != nullptr && from != nullptr && to != nullptr) {
    // The tween may step after the cap has been destroyed, so its lambdas test this reference and
    // not the raw pointer.
    platform::Ref<platform::ui::RectTransform> lid(*cap);
    cap->SetAnchoredPosition(from->anchoredPosition());
    opening.Append(platform::Tweens::To<platform::Vector2>(
        [lid] { return lid ? lid->anchoredPosition() : platform::Vector2(0.0f); },
        [lid](platform::Vector2 v) {
          if (lid) lid->SetAnchoredPosition(v);
        },
        to->anchoredPosition(), 1.5f));
  }
  // Runs when the wiggle and the cap's 1.5 seconds are over. With the routine's own second, the
  // plain claim button appears about 3.4 seconds after the transition, while the extra one is
  // there from the start.
  opening.AppendCallback([this] { StartRoutine(ShowNormalButtonLater()); }).SetLink(*this);
  if (platform::ui::RectTransform* glow = giftIconBackgroundGlowRectTransform.Get()) {
    // Each loop adds another 180 degrees to where the last one ended, so the glow turns steadily
    // at 120 degrees a second with no jump between loops.
    platform::Tweens::LocalRotate(glow->transform(), platform::Vector3(0.0f, 0.0f, 180.0f), 1.5f,
                                  platform::RotateMode::LocalAxisAdd)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetLink(*this);
  }
}

platform::Routine PopupGift::ShowNormalButtonLater() {
  if (platform::ui::Button* normal = claimNormalButton.Get()) normal->gameObject().SetActive(false);
  co_await platform::Wait(1.0f);
  // Both are checked after the wait: the button may be gone, and an extra claim made in the
  // meantime has cleared hasReward, so the button stays hidden.
  if (platform::ui::Button* normal = claimNormalButton.Get(); normal != nullptr && hasReward) {
    normal->gameObject().SetActive(true);
  }
}

void PopupGift::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  if (platform::ui::Button* b = claimNormalButton.Get()) b->onClick().AddListener(*this, [this] { ClaimNormal(); });
  if (platform::ui::Button* b = claimExtraButton.Get()) b->onClick().AddListener(*this, [this] { ClaimExtra(); });
}

void PopupGift::UnregisterEvent() {
  // Ends the countdown as well, so a popup whose events are off does not switch to the claim
  // state.
  timerSubscription.Dispose();
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
  for (const auto* ref : {&claimNormalButton, &claimExtraButton}) {
    if (platform::ui::Button* b = ref->Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupGift::ClaimNormal() {
  if (hasReward) Claim(false);
}

void PopupGift::ClaimExtra() {
  if (!hasReward) return;
  // The popup may be gone by the time the ad ends, so the callback holds a reference. It tests
  // hasReward again because a plain claim may have gone through meanwhile.
  platform::Ref<PopupGift> self(this);
  AdManager::ShowRewardedAds("ClaimGiftExtra", [self] {
    PopupGift* popup = self.Get();
    if (popup == nullptr || !popup->hasReward) return;
    AnalyticManager::LogEvent("claim_gift");
    popup->Claim(true);
  });
}

void PopupGift::Claim(bool extra) {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  // Cleared before anything is paid, so a second click or a late ad callback finds nothing left to
  // claim.
  hasReward = false;
  claiming = true;
  Tamberlin::Data::GameplayData& data = hub->Data();
  // Taken before the claim counter moves on.
  int amount = data.GetBaseGiftRewardAmount();
  // An extra claim pays double: a base of 500 becomes 1000, which is also the amount announced.
  if (extra) amount *= 2;
  data.ClaimGift();
  // Credited now, once: quitting while the coins fly loses nothing.
  data.AddMoney(amount);
  hub->SaveData();
  if (platform::ui::Button* extraButton = claimExtraButton.Get()) {
    if (auto* bubbling = extraButton->GetComponent<UIEffectBubbling>()) bubbling->StopEffect(false);
  }
  // The announcement may finish after the popup has been destroyed; the callback then does
  // nothing.
  platform::Ref<PopupGift> self(this);
  const auto shown = [self] {
    if (PopupGift* popup = self.Get()) popup->OnClaimShown();
  };
  if (NotificationOverlay* overlay = NotificationOverlay::Instance()) {
    overlay->SpawnRewardAnnouncement(RewardType::Money, amount, extra, shown);
  } else {
    // With no overlay to call back, the claim is finished at once; otherwise the gift would stay
    // claimed and the popup open.
    shown();
  }
}

void PopupGift::OnClaimShown() {
  // Cleared before Close, which would otherwise take the claim as unfinished and reset and save
  // the gift a second time.
  claiming = false;
  if (GameplayManager* hub = GameplayManager::Instance()) {
    hub->Data().ResetGift();
    hub->SaveData();
  }
  Close();
}

void PopupGift::Close() {
  // Closed while the coins still fly: the next gift starts all the same.
  if (claiming) {
    claiming = false;
    if (GameplayManager* hub = GameplayManager::Instance()) {
      hub->Data().ResetGift();
      hub->SaveData();
    }
  }
  UIPopupPanel::Close();
  // Compared with this, so closing an older popup does not drop a newer one from the record.
  if (instance == this) instance.Reset();
}

void PopupGift::OnDestroy() {
  // The countdown's callbacks capture this, so they have to end before the object goes.
  timerSubscription.Dispose();
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
