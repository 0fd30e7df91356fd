/*
 * Runs a machine that offers the player money, as a cycle of waiting, offering, claiming and
 * paying out. Once the unlock progress is high enough, the cycle starts with either a free offer
 * or a timed wait for a paid one. A completed hold claims the offer and ends in a routine that
 * throws banknotes and credits the amount, while a tap on the host's icon credits it without
 * banknotes; both then go back to waiting, as does a countdown that runs out. The pending routine,
 * the countdown tween and the hold subscription belong to the current offer, so each change of
 * phase clears the old ones before setting up new ones.
 */
#include "player/ATMRegion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/GameplayManager.h"
#include "core/IRewardOfferHost.h"
#include "data/ItemConfigGroup.h"
#include "items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "player/ActionInteractRegion.h"
#include "player/PlayerController.h"
#include "services/AdManager.h"
#include "services/AdPlacement.h"
#include "services/AnalyticManager.h"
#include "util/MoneyUtils.h"

void ATMRegion::Describe(platform::Fields<ATMRegion>& f) {
  f.Add("progressUnlockRoot", &ATMRegion::progressUnlockRoot)
      .Add("actionInteractRegion", &ATMRegion::actionInteractRegion)
      .Add("moneyAmountText", &ATMRegion::moneyAmountText)
      .Add("adsIcon", &ATMRegion::adsIcon)
      .Add("freeText", &ATMRegion::freeText)
      .Add("offerIndicatorObject", &ATMRegion::offerIndicatorObject)
      .Add("offerCountdownTimerText", &ATMRegion::offerCountdownTimerText)
      .Add("progressUnlockIDRef", &ATMRegion::progressUnlockIDRef)
      .Add("offerExpireDuration", &ATMRegion::offerExpireDuration)
      .Add("offerShowDelay", &ATMRegion::offerShowDelay)
      .Add("targetIndicatorShowPoint", &ATMRegion::targetIndicatorShowPoint)
      .Add("moneySpawnPoint", &ATMRegion::moneySpawnPoint)
      .Add("moneySplashCenterPoint", &ATMRegion::moneySplashCenterPoint)
      .Add("moneySplashRange", &ATMRegion::moneySplashRange)
      .Add("fxSpawnPoint", &ATMRegion::fxSpawnPoint)
      .Add("offerBoard", &ATMRegion::offerBoard);
}

int ATMRegion::BanknoteCount(int amount, int incomeMultiplier) {
  // ln(1) is 0: a lump of 1 or less would divide by it, so it gets the floor.
  if (amount <= 1) return MinBanknotes;
  // The ratio is truncated and added to the minimum. Amount 5 with multiplier 10 gives
  // ln(100)/ln(5), about 2.86, so 8 + 2 = 10 notes; amount 2 with multiplier 100 gives about 9.97,
  // so 8 + 9 = 17, capped at 16.
  const double ratio = std::log(10.0 * std::max(1, incomeMultiplier)) / std::log(static_cast<double>(amount));
  const int extra = std::max(0, static_cast<int>(ratio));
  return std::min(MaxBanknotes, MinBanknotes + extra);
}

platform::rx::Observable<platform::rx::Unit> ATMRegion::PlayerTriggerObservable() const {
  const ActionInteractRegion* region = actionInteractRegion.Get();
  return region != nullptr ? region->HoldCompletedObservable() : platform::rx::Observable<platform::rx::Unit>();
}

// A countdown held by someone standing on the machine still exists but is paused, so it counts as
// not running here.
bool ATMRegion::IsCountdownRunning() const { return offerExpireTween.IsActive() && offerExpireTween.IsPlaying(); }

void ATMRegion::SetVisible(platform::GameObject* object, bool visible) {
  if (object != nullptr) object->SetActive(visible);
}

void ATMRegion::Awake() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) {
    moneyItemConfig = hub->Config().Item.GetItem(::ItemType::Money);
    const int id = progressUnlockIDRef.Value.Value();
    // An id of 0 means no unlock entry is set, and progressUnlockInfo keeps its default values.
    if (id != 0) progressUnlockInfo = hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(id);
  }
  if (ActionInteractRegion* region = actionInteractRegion.Get()) {
    // Standing on the machine holds the countdown.
    subscriptions.Add(region->InteractingObservable().Subscribe([this](bool interacting) {
      // Free offers and the wait between offers have no countdown, so there is nothing to hold or
      // release then.
      if (!offerExpireTween.IsActive()) return;
      if (interacting) {
        offerExpireTween.Pause();
      } else {
        offerExpireTween.Play();
      }
    }));
  }
  SetVisible(progressUnlockRoot.Get(), false);
  SetVisible(adsIcon.Get(), true);
  SetVisible(freeText.Get(), false);
  SetVisible(offerIndicatorObject.Get(), false);
  SetVisible(offerBoard.Get(), false);
  remainingOfferTime = offerExpireDuration;
}

void ATMRegion::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  // Awake must have filled progressUnlockInfo by now, because the required level is copied into
  // the predicate here.
  const int required = progressUnlockInfo.RequiredProgressLevel;
  // First lets a single matching level through, so later progress cannot run OnGatePassed again
  // and replace an offer that is already up.
  subscriptions.Add(hub->Data()
                        .UnlockProgressObservable()
                        .First([required](int level) { return level >= required; })
                        .Subscribe([this](int level) { OnGatePassed(level); }));
}

void ATMRegion::OnGatePassed(int level) {
  SetVisible(progressUnlockRoot.Get(), true);
  if (level == progressUnlockInfo.RequiredProgressLevel) {
    // Reached just now: a welcome lump that never runs out.
    ShowOffer(true, false, false, -1);
  } else {
    // A level already beyond the requirement gets no free lump: with 3 required, arriving at 3
    // gives the free offer, while 5 starts the ordinary wait.
    MakeRegularOffer();
  }
}

// Ends the pending wait and the countdown, and does nothing if neither exists. State, board and
// hold subscription are left alone, so the caller has to set those for the phase it enters.
void ATMRegion::StopCurrentWork() {
  if (offerRoutine) StopRoutine(offerRoutine);
  offerRoutine = {};
  offerExpireTween.Kill();
  offerExpireTween = {};
  SetVisible(offerIndicatorObject.Get(), false);
}

// The common return point of the cycle, reached after the gate, an expired countdown or a payout.
// It undoes everything ShowOffer put up, so it can be called with or without an offer showing.
void ATMRegion::MakeRegularOffer() {
  StopCurrentWork();
  actionTriggerSubscription.Set(platform::rx::Disposable{});
  if (ActionInteractRegion* region = actionInteractRegion.Get()) region->Hide();
  if (IRewardOfferHost* host = IRewardOfferHost::Current()) host->HideOfferIcon();
  state = OfferState::Waiting;
  SetVisible(offerBoard.Get(), false);
  // The clock goes back to the full duration, so RemainingOfferTime does not report the leftovers
  // of the last offer during the wait.
  SetRemainingTime(offerExpireDuration);
  offerRoutine = StartRoutine(RegularOfferRoutine());
}

platform::Routine ATMRegion::RegularOfferRoutine() {
  co_await platform::Wait(offerShowDelay);
  // ShowOffer calls StopCurrentWork, which would stop this very routine while it is still running,
  // so the handle is dropped first.
  offerRoutine = {};
  ShowOffer(false, true, true, -1);
}

void ATMRegion::ShowOffer(bool isFree, bool canExpire, bool showNotificationIcon, int proposedAmount) {
  StopCurrentWork();
  actionTriggerSubscription.Set(platform::rx::Disposable{});
  ActionInteractRegion* region = actionInteractRegion.Get();
  if (region != nullptr) region->Hide();

  GameplayManager* hub = GameplayManager::Instance();
  // A negative amount asks for a newly calculated one; zero or more is kept, which lets a
  // withdrawn offer return with the same sum.
  moneyAmount = proposedAmount >= 0 ? proposedAmount : (hub != nullptr ? hub->CalculateATMMoneyAmount() : 0);
  state = isFree ? OfferState::FreeOffer : OfferState::PaidOffer;
  SetVisible(offerBoard.Get(), true);
  SetVisible(freeText.Get(), isFree);
  SetVisible(adsIcon.Get(), !isFree);
  if (platform::ui::Text* text = moneyAmountText.Get()) text->SetText("+" + MoneyUtils::FormatMoney(moneyAmount, 2));
  if (region != nullptr) {
    // Set replaces the previous subscription, so one completed hold leads to one Claim, carrying
    // the kind of offer that was shown.
    actionTriggerSubscription.Set(region->HoldCompletedObservable().Subscribe([this, isFree] { Claim(isFree); }));
    region->Show();
  }

  // This has to come before the tween, which reads remainingOfferTime as its starting value.
  SetRemainingTime(offerExpireDuration);
  if (canExpire) {
    // The tween moves the remaining time itself, linearly from the full duration to 0 over that
    // many seconds, so its value is the seconds left: with 60, it reads 45 after 15 seconds of
    // play. Pausing it therefore freezes the displayed clock too.
    offerExpireTween = platform::Tweens::To<float>([this] { return remainingOfferTime; },
                                                   [this](float value) { SetRemainingTime(value); }, 0.0f,
                                                   offerExpireDuration)
                           .SetEase(platform::Ease::Linear)
                           .SetLink(*this)
                           .OnComplete([this] { MakeRegularOffer(); });
    // Someone already standing here holds it from the start.
    if (region != nullptr && region->IsInteracting()) offerExpireTween.Pause();
    SetVisible(offerIndicatorObject.Get(), true);
  }
  if (showNotificationIcon) {
    if (IRewardOfferHost* host = IRewardOfferHost::Current()) {
      // The host keeps this callback and may run it after the machine is gone, so it holds a Ref
      // and checks it instead of capturing this.
      const platform::Ref<ATMRegion> self(this);
      host->ShowOfferIcon(moneyAmount, isFree, [self] {
        if (ATMRegion* atm = self.Get()) atm->ClaimFromIcon();
      });
    }
  }
}

void ATMRegion::SetRemainingTime(float seconds) {
  remainingOfferTime = std::max(0.0f, seconds);
  platform::ui::Text* text = offerCountdownTimerText.Get();
  if (text == nullptr) return;
  // Rounded up, so a fresh offer reads 01:00 and the clock reaches 00:00 as it runs out.
  const int whole = static_cast<int>(std::ceil(remainingOfferTime));
  // Both fields stay below 60, so the text is five characters and fits the buffer with its
  // terminator. 59.2 seconds rounds up to 60 and reads 01:00; 75 reads 01:15.
  std::snprintf(countdownBuffer, sizeof(countdownBuffer), "%02d:%02d", (whole / 60) % 60, whole % 60);
  text->SetText(countdownBuffer);
}

// Pays for a paid offer through the host's icon, without the hold or the banknotes. The amount is
// copied before the advert starts, so the reward matches what was on offer even if moneyAmount
// changes meanwhile.
void ATMRegion::ClaimFromIcon() {
  if (state != OfferState::PaidOffer) return;
  const int amount = moneyAmount;
  AdManager::ShowRewardedAds(AdPlacement::GetATMMoneyWithButton, *this, [this, amount] {
    if (IRewardOfferHost* host = IRewardOfferHost::Current()) {
      host->HideOfferIcon();
      // A false result means the host did not take on the reward, so the money is credited here;
      // on true nothing is added, which would otherwise pay twice.
      if (!host->AnnounceMoneyReward(amount)) {
        if (GameplayManager* hub = GameplayManager::Instance()) hub->Data().AddMoney(amount);
      }
    } else if (GameplayManager* hub = GameplayManager::Instance()) {
      hub->Data().AddMoney(amount);
    }
    moneyClaimedSubject.OnNext(amount);
    MakeRegularOffer();
  });
}

void ATMRegion::Claim(bool isFree) {
  StopCurrentWork();
  if (IRewardOfferHost* host = IRewardOfferHost::Current()) host->HideOfferIcon();
  if (ActionInteractRegion* region = actionInteractRegion.Get()) {
    // Clears the finished hold so that the next offer does not start with a full one.
    region->SetHoldPercent(0.0f);
    region->Hide();
  }
  actionTriggerSubscription.Set(platform::rx::Disposable{});
  // Set before the advert starts, because the close callback uses it to tell whether this claim is
  // still the current phase.
  state = OfferState::Claiming;
  SetVisible(offerBoard.Get(), false);
  if (isFree) {
    PayOut();
    return;
  }
  // The offer is withdrawn while the advert plays; without a reward it comes
  // back as it was, so a failed advert never leaves the machine dark.
  auto rewarded = std::make_shared<bool>(false);
  // The flag is shared by the callbacks, which can run after this method has returned, so it lives
  // on the heap and not in this frame.
  const bool started = AdManager::ShowRewardedAds(
      AdPlacement::GetATMMoney, *this,
      [this, rewarded] {
        *rewarded = true;
        PayOut();
      },
      {},
      [this, rewarded] {
        // The reward may land just after the advert closes.
        platform::Tweens::DelayedCall(
            *this, 0.1f,
            [this, rewarded] {
              // Both checks are needed. PayOut leaves the state at Claiming until the banknotes
              // are collected, so only the flag shows that a reward arrived; the state check keeps
              // a late call from overriding a newer phase.
              if (!*rewarded && state == OfferState::Claiming) ShowOffer(false, true, true, moneyAmount);
            },
            true);
      });
  // When no advert started, the offer returns at once with the same amount and a full countdown,
  // unless the reward callback already ran during the call.
  if (!started && !*rewarded) ShowOffer(false, true, true, moneyAmount);
}

void ATMRegion::PayOut() {
  if (ActionInteractRegion* region = actionInteractRegion.Get()) region->PlayTriggerFX(fxSpawnPoint.Get());
  AnalyticManager::LogEvent("claim_atm_money");
  // The handle is not kept, so StopCurrentWork cannot cut a payout short once it has begun.
  StartRoutine(ShootOutRoutine(moneyAmount));
}

// Throws the notes, waits, then credits the amount, about 1.9 seconds after the claim (0.5 + 1.4).
// The notes are only for show: the full amount is paid however many appear, even none.
platform::Routine ATMRegion::ShootOutRoutine(int amount) {
  co_await platform::Wait(ShootOutDelay);
  GameplayManager* hub = GameplayManager::Instance();
  const ZoneConfig* zone = hub != nullptr ? hub->CurrentZoneConfig() : nullptr;
  const int count = BanknoteCount(amount, zone != nullptr ? zone->IncomeMultipler : 1);
  std::vector<platform::Ref<Item>> banknotes;
  const platform::Transform* spawn = moneySpawnPoint.Get();
  const platform::Transform* center = moneySplashCenterPoint.Get();
  const platform::Vector3 from = spawn != nullptr ? spawn->position() : Transform().position();
  const platform::Vector3 middle = center != nullptr ? center->position() : Transform().position();
  if (moneyItemConfig != nullptr) {
    for (int i = 0; i < count; ++i) {
      Item* note = Item::TakeFromPool(moneyItemConfig->ObjectPrefab, from, platform::math::Identity());
      // When the pool gives no note, the shower ends with fewer of them and the payout goes on.
      if (note == nullptr) break;
      const platform::Vector2 offset = platform::Random::insideUnitCircle() * moneySplashRange;
      // The random circle is laid flat: its y becomes z, and every note lands at the height of the
      // centre point, within moneySplashRange of it.
      const platform::Vector3 to{middle.x + offset.x, middle.y, middle.z + offset.y};
      const platform::Quaternion turn =
          platform::math::Euler({0.0f, platform::Random::Range(0.0f, 180.0f), 0.0f});
      note->MoveToFixed(to, turn, ItemMoveOption{.Duration = ShootOutFlight, .Delay = 0.0f, .Jump = true});
      banknotes.emplace_back(note);
    }
  }
  // The wait outlasts the 0.4 second flight, so the notes have landed before they are collected.
  co_await platform::Wait(CollectDelay);
  std::vector<Item*> live;
  for (const platform::Ref<Item>& note : banknotes) {
    // Notes can be destroyed during the wait, so the Refs are resolved again and dead ones
    // dropped.
    if (Item* item = note.Get()) live.push_back(item);
  }
  if (PlayerController* player = PlayerController::Current()) {
    // The amount goes along with the notes to the player; with no player present, the notes are
    // removed and the money is credited directly.
    player->CollectVisualMoneyItems(live, amount);
  } else {
    for (Item* item : live) item->DestroyItem(false);
    if (hub != nullptr) hub->Data().AddMoney(amount);
  }
  // Listeners are told before the next wait begins, so they still see the claimed value in
  // MoneyAmount.
  moneyClaimedSubject.OnNext(amount);
  MakeRegularOffer();
}

void ATMRegion::OnDestroy() {
  subscriptions.Dispose();
  actionTriggerSubscription.Dispose();
  offerExpireTween.Kill();
  // Only a paid offer has an icon up from this machine, so in other states the host's icon is left
  // alone.
  if (state == OfferState::PaidOffer) {
    if (IRewardOfferHost* host = IRewardOfferHost::Current()) host->HideOfferIcon();
  }
  moneyClaimedSubject.OnCompleted();
}
