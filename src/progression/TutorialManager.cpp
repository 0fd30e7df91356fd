/*
 * Runs the tutorial as a chain over the saved unlock progress. Each level arrives in
 * OnProgressLevel, which drops the former step's waits and pointer and sets up the new step;
 * RaiseLevel writes the next level to the gameplay data, whose observable brings it back here.
 * Levels 0 and 6 do their work and move on at once, levels 1, 2 and 5 only point and leave the
 * raise to code outside this class, and the others wait on an observable. The level subscription
 * lives in one set for the whole tutorial, the waits of a single step in another.
 */
#include "progression/TutorialManager.h"

#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "player/ATMRegion.h"
#include "player/PlayerController.h"
#include "progression/GuideManager.h"
#include "sites/CheckoutSite.h"
#include "sites/StorageSite.h"
#include "sites/TrashBinSite.h"
#include "sites/ZooSite.h"

void TutorialManager::Describe(platform::Fields<TutorialManager>& f) {
  f.Add("checkoutSite", &TutorialManager::checkoutSite)
      .Add("lionSite", &TutorialManager::lionSite)
      .Add("lionSiteGuidePoint", &TutorialManager::lionSiteGuidePoint)
      .Add("lionSiteAnimalUnlockPoint", &TutorialManager::lionSiteAnimalUnlockPoint)
      .Add("atmRegion", &TutorialManager::atmRegion)
      .Add("atmRegionGuidePoint", &TutorialManager::atmRegionGuidePoint)
      .Add("storageSite1", &TutorialManager::storageSite1)
      .Add("storageSiteGuidePoint", &TutorialManager::storageSiteGuidePoint)
      .Add("trashBinSite", &TutorialManager::trashBinSite);
}

namespace {
// Gives null both for a missing checkout and for one without a money container, so callers have
// one case to test.
ItemContainer* TutorialCheckoutMoney(const platform::Ref<CheckoutSite>& checkout) {
  CheckoutSite* site = checkout.Get();
  return site != nullptr ? site->MoneyItemContainer() : nullptr;
}
}  // namespace

void TutorialManager::Initialize() {
  if (initialized) return;
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) {
    platform::Log::Error("the tutorial '" + gameObject().Name() + "' has no zone hub");
    return;
  }
  // Set before subscribing, because the current level is replayed inside the Subscribe call and
  // steps may already run there. A missing hub leaves it false, so a later Initialize can still
  // succeed.
  initialized = true;
  hub->Data().UnlockProgressObservable().Subscribe([this](int level) { OnProgressLevel(level); }).AddTo(subscriptions);
}

void TutorialManager::OnProgressLevel(int level) {
  // The old step's waits go before anything else; one left alive could raise the level again from
  // a step that is already over.
  currentSubscriptions.Clear();
  HideTutorial();
  // A level above 8 still clears the old pointer and waits but starts no step, and currentStep
  // keeps its former value.
  if (level > FinishedLevel || IsDestroying()) return;
  currentStep = level;
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  switch (level) {
    case 0:
      // The starting money is tied to level 0 alone, so a restart at level 1 or later does not pay
      // it again.
      hub->Data().AddMoney(hub->Config().TutorialInitialMoney);
      RaiseLevel(1);
      break;
    case 1:
      // Without an authored point the site's own pointer spot will do.
      if (platform::Transform* point = lionSiteGuidePoint.Get()) {
        ShowTutorial(*point, PointerDelay);
      } else if (ZooSite* lion = lionSite.Get()) {
        ShowTutorial(lion->GetTargetIndicatorShowPoint(), PointerDelay);
      }
      break;
    case 2:
      // There is no fallback spot here: without the authored point the step runs with no pointer.
      if (platform::Transform* point = lionSiteAnimalUnlockPoint.Get()) ShowTutorial(*point, PointerDelay);
      break;
    case 3: {
      // Sent again on every start at this level: the one sent before a
      // restart is gone, and without a payment the chain would wait for ever.
      hub->SpawnVisitor();
      ATMRegion* atm = atmRegion.Get();
      platform::Transform* point = atmRegionGuidePoint.Get();
      // The authored point wins; the region's own spot is used only when none is set.
      if (point == nullptr && atm != nullptr) point = atm->TargetIndicatorShowPoint();
      if (point != nullptr) {
        const int atmTutorialID = ShowTutorial(*point, AtmPointerDelay);
        if (atm != nullptr) {
          // Reaching the ATM only removes the pointer. The step itself ends below, when money lies
          // at the checkout.
          atm->PlayerTriggerObservable()
              .First()
              .Subscribe([this, atmTutorialID] { HideTutorial(atmTutorialID); })
              .AddTo(currentSubscriptions);
        }
      }
      if (ItemContainer* money = TutorialCheckoutMoney(checkoutSite)) {
        money->ObservableState()
            .Observe()
            .First([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
            .Subscribe([this] { RaiseLevel(4); })
            .AddTo(currentSubscriptions);
      } else {
        platform::Log::Error("the tutorial '" + gameObject().Name() + "' has no checkoutSite to wait on");
      }
      break;
    }
    case 4:
      PointAtCheckoutOrMoveOn();
      break;
    case 5:
      if (platform::Transform* point = storageSiteGuidePoint.Get()) {
        ShowTutorial(*point, PointerDelay);
      } else if (StorageSite* storage = storageSite1.Get()) {
        ShowTutorial(storage->GetTargetIndicatorShowPoint(), PointerDelay);
      }
      break;
    case 6:
      // Level 7 follows at once, without waiting for the truck to arrive.
      hub->TrySpawnDeliveryTruck();
      RaiseLevel(7);
      break;
    case 7:
      WaitForPooPickup();
      break;
    case FinishedLevel:
      // The level subscription goes first, so a progress change made while finishing no longer
      // reaches this object.
      subscriptions.Clear();
      hub->Data().FinishTutorial();
      if (GuideManager* guide = GuideManager::Instance()) guide->HideTargetIndicator();
      platform::Destroy(gameObject());
      break;
    default:
      break;
  }
}

void TutorialManager::RaiseLevel(int level) {
  if (GameplayManager* hub = GameplayManager::Instance()) hub->Data().UpdateUnlockProgress(level);
}

void TutorialManager::PointAtCheckoutOrMoveOn() {
  ItemContainer* money = TutorialCheckoutMoney(checkoutSite);
  // After a restart at this level the money may already have been collected. Waiting for the
  // container to become empty would then make no sense, so the step is passed over, as it is when
  // there is no container.
  if (money == nullptr || money->State() == ItemContainer::ContainerState::Empty) {
    RaiseLevel(5);
    return;
  }
  // A container was found through checkoutSite, so the reference is known to be set here.
  ShowTutorial(checkoutSite->GetTargetIndicatorShowPoint(), PointerDelay);
  money->ObservableState()
      .Observe()
      .First([](ItemContainer::ContainerState state) { return state == ItemContainer::ContainerState::Empty; })
      .Subscribe([this] { RaiseLevel(5); })
      .AddTo(currentSubscriptions);
}

void TutorialManager::WaitForPooPickup() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) {
    platform::Log::Error("the tutorial '" + gameObject().Name() + "' has no keeper to watch");
    return;
  }
  // Two waits run side by side: the first pickup moves the pointer to the bin, and pickup plus
  // disposal ends the tutorial. ShowTutorial leaves currentSubscriptions alone, so the second wait
  // survives the first one's callback.
  player->ObserveItemPickedUpFirstTime(ItemType::Poo)
      .Subscribe([this] {
        if (TrashBinSite* bin = trashBinSite.Get()) ShowTutorial(bin->GetTargetIndicatorShowPoint(), PointerDelay);
      })
      .AddTo(currentSubscriptions);
  player->ObserveItemPickedUpAndDispensedFirstTime(ItemType::Poo)
      .Subscribe([this] { RaiseLevel(FinishedLevel); })
      .AddTo(currentSubscriptions);
}

int TutorialManager::ShowTutorial(platform::Transform& focusPoint, float waitDuration) {
  // Stops a pointer that is still waiting to appear and clears pointedAt, so it has to come before
  // the new point is stored.
  HideTutorial();
  pointedAt = &focusPoint;
  StartRoutine(ShowAfter(platform::Ref<platform::Transform>(&focusPoint), waitDuration));
  // Counts up before returning, so the first pointer gets id 1 and each later one a higher id.
  return ++currentTutorialID;
}

platform::Routine TutorialManager::ShowAfter(platform::Ref<platform::Transform> point, float waitDuration) {
  if (waitDuration > 0.0f) co_await platform::Wait(waitDuration);
  // The point is held as a Ref and looked up only after the wait, since it may have been destroyed
  // in the meantime.
  platform::Transform* target = point.Get();
  GuideManager* guide = GuideManager::Instance();
  if (target != nullptr && guide != nullptr) guide->ShowTargetIndicator(*target);
}

void TutorialManager::HideTutorial() {
  // Without this, a ShowAfter still in its delay would bring the pointer back after it was hidden.
  StopAllRoutines();
  pointedAt.Reset();
  if (GuideManager* guide = GuideManager::Instance()) guide->HideTargetIndicator();
}

void TutorialManager::HideTutorial(int tutorialID) {
  if (tutorialID == currentTutorialID) HideTutorial();
}

void TutorialManager::OnDestroy() {
  // The callbacks capture this object by raw pointer, so their subscriptions must end with it.
  currentSubscriptions.Dispose();
  subscriptions.Dispose();
  StopAllRoutines();
}
