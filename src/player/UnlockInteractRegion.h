#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/InteractRegion.h"

// A floor patch with a price: after a short hold it drains the wallet into the
// price in accelerating steps while banknotes fly from the player to it. Each
// new remaining price is published so the owner can store it; the stream
// completes when the price is paid.
class UnlockInteractRegion : public InteractRegion {
 public:
  // A price of 0 or less completes at once.
  void Initialize(int priceInMoney);
  // Every new remaining price (no replay); completes when paid.
  platform::rx::Observable<int> PriceObservable() const { return priceSubject->Observe(); }
  int PriceInMoney() const { return priceInMoney; }
  void SetPriceInMoney(int value) { priceInMoney = value; }
  // A fresh price stream, so the region can sell the next level.
  void ResetState();
  void SetPriceValue(int value);

  void SetHoldPercent(float percent);
  float GetHoldPercent() const { return currentHoldPercent; }
  float EnterHoldTime() const { return enterHoldTime; }
  bool IsPaying() const;

  void OnEnter() override;
  void OnExit() override;

  // One decorative banknote from `fromPoint` to the region.
  void SpawnDispenseMoney(platform::Transform& fromPoint);
  // Where the banknotes of a payment start; the player when none is set.
  void SetMoneyOrigin(platform::Transform* origin) { moneyOrigin = origin; }

  static void Describe(platform::Fields<UnlockInteractRegion>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine PaymentRoutine();
  platform::Transform* MoneyOrigin() const;
  const platform::Prefab& MoneyPrefab();

  platform::Ref<platform::Transform> canvasTransform;
  platform::Ref<platform::Transform> contentContainerTransform;
  platform::Ref<platform::ui::Image> percentFillImage;
  platform::Ref<platform::ui::Text> priceLabel;
  platform::Ref<platform::Transform> targetRect;
  platform::Prefab unlockFXPrefab;
  bool playTargetRectBubbleAnimation = true;
  bool playContentExpandAnimation = true;
  float enterHoldTime = 1.0f;

  std::unique_ptr<platform::rx::Subject<int>> priceSubject = std::make_unique<platform::rx::Subject<int>>();
  int priceInMoney = 0;
  // The Money item's template: the flying banknote. Kept by value, so the
  // region holds no pointer into the configuration.
  platform::Prefab moneyItemPrefab;
  float currentHoldPercent = 0.0f;
  platform::RoutineHandle runningUnlockCoroutine;
  platform::Ref<platform::Transform> moneyOrigin;
  // Not bound to the region, like the hold regions' pulse.
  platform::Tween pulseTween;
};
