/*
 * Runs the gate through states that only move forward: Hidden, Purchasable once the hub reports
 * enough progress, Drivable once the next zone is owned. Hidden can also go straight to Drivable.
 * Awake hides the parts and Start shows what the links and the hub's state allow. A purchase is
 * charged and saved before OnNextZoneUnlocked runs, and the hub's unlocked state leads to that
 * same method. Both drive regions end in GoToZone, which starts one trip and loads the scene after
 * the car's move.
 */
#include "progression/GotoZoneRegion.h"

#include "core/AudioAssistant.h"
#include "core/IFocusGuide.h"
#include "core/LoadingManager.h"
#include "data/ZoneConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "player/ActionInteractRegion.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/PlayerController.h"
#include "services/AnalyticManager.h"
#include "util/VLVibrate.h"

void GotoZoneRegion::Describe(platform::Fields<GotoZoneRegion>& f) {
  f.Add("nextZoneProgressUnlockIDRef", &GotoZoneRegion::nextZoneProgressUnlockIDRef)
      .Add("previousGameplayScene", &GotoZoneRegion::previousGameplayScene)
      .Add("nextGameplayScene", &GotoZoneRegion::nextGameplayScene)
      .Add("hasNextZooLink", &GotoZoneRegion::hasNextZooLink)
      .Add("hasPreviousZooLink", &GotoZoneRegion::hasPreviousZooLink)
      .Add("graphicsRoot", &GotoZoneRegion::graphicsRoot)
      .Add("previousZoneActionInteractRegion", &GotoZoneRegion::previousZoneActionInteractRegion)
      .Add("nextZoneActionInteractRegion", &GotoZoneRegion::nextZoneActionInteractRegion)
      .Add("nextZoneUnlockInteractRegion", &GotoZoneRegion::nextZoneUnlockInteractRegion)
      .Add("carTransform", &GotoZoneRegion::carTransform)
      .Add("carDestinationPoint", &GotoZoneRegion::carDestinationPoint)
      .Add("cameraFocusPoint", &GotoZoneRegion::cameraFocusPoint)
      .Add("cameraFocusOrthoSize", &GotoZoneRegion::cameraFocusOrthoSize);
}

void GotoZoneRegion::Awake() {
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(false);
  // All three regions start hidden, and later steps show them one by one. This has to come before
  // Start, which may show the way back at once.
  for (const auto* ref : {&previousZoneActionInteractRegion, &nextZoneActionInteractRegion, &nextZoneUnlockInteractRegion}) {
    if (ActionInteractRegion* region = ref->Get()) region->Hide();
  }
}

void GotoZoneRegion::Start() {
  // After every object of the zone woke: the hub has looked at the next zone by now.
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  if (hasPreviousZooLink) {
    // A way back makes the gate's graphics visible even while the next zone is still locked.
    if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(true);
    if (ActionInteractRegion* back = previousZoneActionInteractRegion.Get()) {
      back->Show();
      back->HoldCompletedObservable().Subscribe([this] { GoToZone(previousGameplayScene); }).AddTo(*this);
    }
  }
  // Without a next link nothing is subscribed, so the state stays Hidden and both next-zone
  // regions remain as Awake left them.
  if (!hasNextZooLink) return;
  unlockedSubscription.Set(hub->NextZoneUnlockedState().Observe().Subscribe([this](bool unlocked) {
    if (unlocked) {
      OnNextZoneUnlocked();
    } else if (state == State::Hidden) {
      // Waits for the first true value only. Setting it again replaces the earlier wait, so
      // repeated false values while Hidden don't pile up subscriptions.
      progressUnlockSubscription.Set(GameplayManager::Instance()
                                         ->NextZoneProgressUnlockedState()
                                         .Observe()
                                         .First([](bool purchasable) { return purchasable; })
                                         .Subscribe([this] { OnNextZoneProgressUnlocked(); }));
    }
  }));
}

void GotoZoneRegion::OnNextZoneUnlocked() {
  // Reached from the hub's state and directly from TryBuyNextZone. The second arrival stops here,
  // so the drive region gets a single hold subscription.
  if (state == State::Drivable) return;
  state = State::Drivable;
  progressUnlockSubscription.Dispose();
  // Ends the sale's subscription, so a further hold on that region no longer reaches
  // TryBuyNextZone.
  holdSubscription.Dispose();
  if (ActionInteractRegion* sale = nextZoneUnlockInteractRegion.Get()) sale->Hide();
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(true);
  if (ActionInteractRegion* drive = nextZoneActionInteractRegion.Get()) {
    drive->Show();
    drive->HoldCompletedObservable().Subscribe([this] { GoToZone(nextGameplayScene); }).AddTo(*this);
  }
  // Published from inside that subscription's own delivery: end it next.
  unlockedSubscription.Dispose();
}

// Both the price given to the sale region and the amount charged come from here, so they follow
// the same config entry.
int GotoZoneRegion::NextZonePrice() const {
  const GameplayManager* hub = GameplayManager::Instance();
  const ZoneConfig* zone = hub != nullptr ? hub->Config().GetZoneConfig(static_cast<int>(nextGameplayScene)) : nullptr;
  return zone != nullptr ? zone->PurchasePrice : 0;
}

void GotoZoneRegion::OnNextZoneProgressUnlocked() {
  // The zone may already be owned when the progress arrives; going back to Purchasable would offer
  // it again.
  if (state != State::Hidden) return;
  state = State::Purchasable;
  if (platform::GameObject* graphics = graphicsRoot.Get()) graphics->SetActive(true);
  ActionInteractRegion* sale = nextZoneUnlockInteractRegion.Get();
  if (sale != nullptr) {
    // Only the money region takes a price, and it gets it before being shown. Another kind of
    // region still sells, but without being told the amount.
    if (auto* priced = dynamic_cast<MoneyUnlockActionInteractRegion*>(sale)) priced->Initialize(NextZonePrice());
    holdSubscription.Set(sale->HoldCompletedObservable().Subscribe([this] { TryBuyNextZone(); }));
    sale->Show();
  }
  // Runs on its own, so the sale is open while the glide waits for the loading screen.
  StartRoutine(FocusOnGateWhenSeen());
}

platform::Routine GotoZoneRegion::FocusOnGateWhenSeen() {
  // A zone that opens already at the level glides once its loading screen
  // has gone, so the player sees the gate open.
  co_await platform::Until([] {
    const LoadingManager* loading = LoadingManager::DirectInstance();
    // With no loading manager there is nothing to wait for.
    return loading == nullptr || !loading->IsLoading();
  });
  IFocusGuide* guide = IFocusGuide::Current();
  platform::Transform* point = cameraFocusPoint.Get();
  // The glide is optional: without a guide or a focus point the gate still sells.
  if (guide == nullptr || point == nullptr) co_return;
  IFocusGuide::FocusEntry entry;
  entry.FocusTarget = point;
  entry.ShowArrowIndicator = false;
  entry.FocusOrthoSize = cameraFocusOrthoSize;
  entry.PreFocusWait = 1.0f;
  // Having a finished action makes the guide keep the session open until StopCurrentFocus. With
  // GuideManager the camera is let go 1.0 + 1.5 + 0.5 = 3 seconds after the session starts.
  entry.FocusFinishedAction = [] {
    IFocusGuide* current = IFocusGuide::Current();
    if (current == nullptr) return;
    // Bound to the guide: the camera comes back even if the gate is gone.
    platform::Tweens::DelayedCall(
        current->GuideComponent(), 0.5f, [current] { current->StopCurrentFocus(); }, true);
  };
  guide->RegisterFocusTarget(std::move(entry));
}

void GotoZoneRegion::TryBuyNextZone() {
  GameplayManager* hub = GameplayManager::Instance();
  // The state check keeps a second completed hold from charging again, since the first purchase
  // leaves the gate Drivable.
  if (hub == nullptr || state != State::Purchasable) return;
  // A refused payment changes nothing here: the gate stays Purchasable and its hold subscription
  // lives on, so a later hold tries again.
  if (!hub->Data().SubtractMoney(NextZonePrice())) return;
  const int zone = static_cast<int>(nextGameplayScene);
  hub->DoUnlockZone(zone);
  // Saved at once: a purchase must survive the game being killed right after it.
  hub->SaveData();
  if (ActionInteractRegion* sale = nextZoneUnlockInteractRegion.Get()) sale->PlayTriggerFX();
  // Called directly so the gate opens without relying on the hub's state to arrive; if it already
  // has, this call returns at once.
  OnNextZoneUnlocked();
  AnalyticManager::LogEvent("unlock_zone_map", "zone", std::to_string(zone));
}

void GotoZoneRegion::GoToZone(GameplayManager::GameplayScene zone) {
  // `driving` is not reset, so this gate makes one trip. None is the default scene, so a link left
  // unset does nothing.
  if (driving || zone == GameplayManager::GameplayScene::None) return;
  driving = true;
  for (auto* ref : {&previousZoneActionInteractRegion, &nextZoneActionInteractRegion}) {
    // Both drive regions go, whichever one was held, so neither can be used during the trip.
    if (ActionInteractRegion* region = ref->Get()) platform::Destroy(region->gameObject());
  }
  if (PlayerController* keeper = PlayerController::Current()) keeper->gameObject().SetActive(false);
  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) hub->ToggleJoystickInput(false);
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(SoundType::ElectricCar);
  VLVibrate::Haptic(VlHapticTypes::MediumImpact);
  platform::Transform* car = carTransform.Get();
  platform::Transform* destination = carDestinationPoint.Get();
  platform::Sequence drive = platform::Tweens::Sequence().AppendInterval(DriveStartDelay);
  if (car != nullptr && destination != nullptr) {
    drive.Append(platform::Tweens::Move(*car, destination->position(), DriveDuration).SetEase(platform::Ease::InBack));
  } else {
    // Without a car or a destination the same time passes, so the scene loads after 0.5 + 2.0 =
    // 2.5 seconds either way.
    drive.AppendInterval(DriveDuration);
  }
  drive.AppendCallback([zone] {
    // The hub is looked up when the drive ends, because the one found at the start may be gone by
    // then.
    if (GameplayManager* current = GameplayManager::Instance()) current->LoadZoneScene(zone);
  });
  drive.SetLink(*this);
}

platform::Transform& GotoZoneRegion::GetTargetIndicatorShowPoint() const {
  if (const ActionInteractRegion* drive = nextZoneActionInteractRegion.Get()) return drive->transform();
  return Transform();
}
