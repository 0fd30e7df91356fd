#pragma once

#include "data/ProgressUnlockConfig.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Tween.h"
#include "util/UniqueGuidRef.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
class Transform;
template <class T>
class Fields;
namespace ui {
class Text;
}
}  // namespace platform

class ActionInteractRegion;
struct ItemConfig;

// The cash machine: hidden until the unlock progress reaches its entry, then
// a lump of money on offer, free the first time (when the level was reached
// just now) and afterwards, every so often, for a rewarded advert. A paid
// offer counts down and goes when it runs out; standing on the machine holds
// the countdown. A claim showers banknotes that fly to the keeper.
class ATMRegion : public VLBehaviour {
 public:
  enum class OfferState { Hidden, Waiting, FreeOffer, PaidOffer, Claiming };

  // The most banknotes one claim throws.
  static constexpr int MaxBanknotes = 16;
  static constexpr int MinBanknotes = 8;
  static constexpr float ShootOutDelay = 0.5f;
  static constexpr float ShootOutFlight = 0.4f;
  static constexpr float CollectDelay = 1.4f;

  platform::Ref<platform::GameObject> progressUnlockRoot;
  platform::Ref<ActionInteractRegion> actionInteractRegion;
  platform::Ref<platform::ui::Text> moneyAmountText;
  platform::Ref<platform::GameObject> adsIcon;
  platform::Ref<platform::GameObject> freeText;
  platform::Ref<platform::GameObject> offerIndicatorObject;
  platform::Ref<platform::ui::Text> offerCountdownTimerText;
  UniqueGuidRef progressUnlockIDRef;
  float offerExpireDuration = 60.0f;
  float offerShowDelay = 10.0f;
  platform::Ref<platform::Transform> targetIndicatorShowPoint;
  platform::Ref<platform::Transform> moneySpawnPoint;
  platform::Ref<platform::Transform> moneySplashCenterPoint;
  float moneySplashRange = 2.0f;
  platform::Ref<platform::Transform> fxSpawnPoint;
  // The board above the machine with the amount; shown only while an offer is up.
  platform::Ref<platform::GameObject> offerBoard;

  static void Describe(platform::Fields<ATMRegion>& f);

  // Every completed hold on the machine (the first-zone tutorial waits for it).
  platform::rx::Observable<platform::rx::Unit> PlayerTriggerObservable() const;
  // The amount of every claim, when it is credited.
  platform::rx::Observable<int> MoneyClaimedObservable() const { return moneyClaimedSubject.Observe(); }
  platform::Transform* TargetIndicatorShowPoint() const { return targetIndicatorShowPoint.Get(); }

  OfferState State() const { return state; }
  int MoneyAmount() const { return moneyAmount; }
  // Seconds left on a paid offer; the full duration when nothing counts down.
  float RemainingOfferTime() const { return remainingOfferTime; }
  bool IsCountdownRunning() const;
  const ProgressUnlockInfo& UnlockInfo() const { return progressUnlockInfo; }

  // How many banknotes a claim of `amount` throws in a zone of `incomeMultiplier`.
  static int BanknoteCount(int amount, int incomeMultiplier);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnGatePassed(int level);
  void StopCurrentWork();
  void MakeRegularOffer();
  void ShowOffer(bool isFree, bool canExpire, bool showNotificationIcon, int proposedAmount);
  void Claim(bool isFree);
  void ClaimFromIcon();
  void PayOut();
  void SetRemainingTime(float seconds);
  void SetVisible(platform::GameObject* object, bool visible);
  platform::Routine RegularOfferRoutine();
  platform::Routine ShootOutRoutine(int amount);

  const ItemConfig* moneyItemConfig = nullptr;
  ProgressUnlockInfo progressUnlockInfo;
  OfferState state = OfferState::Hidden;
  int moneyAmount = 0;
  float remainingOfferTime = 0.0f;
  platform::Tween offerExpireTween;
  platform::RoutineHandle offerRoutine;
  platform::rx::CompositeDisposable subscriptions;
  platform::rx::SerialDisposable actionTriggerSubscription;
  platform::rx::Subject<int> moneyClaimedSubject;
  char countdownBuffer[8] = {};
};
