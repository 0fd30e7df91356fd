/*
 * Lands fish into a basket from a routine that lives while someone fishes and the basket has room.
 * TryEnter claims the single currentFisher place and starts the routine; TryLeave frees the place
 * and stops it. The player reaches both through the region's hold and exit events. A full basket
 * ends the routine from within, and the basket's state subscription starts a new one when it stops
 * being full.
 */
#include "sites/FishingSite.h"

#include <string>

#include "agents/CharacterAnimationController.h"
#include "agents/IFisherman.h"
#include "core/GameplayManager.h"
#include "core/IPlayer.h"
#include "data/ItemConfigGroup.h"
#include "items/Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/tween/Tweens.h"
#include "player/TriggerInteractRegion.h"

namespace {

// Zero is refused too, since the value is both the fish's flight time and part of the wait between
// catches.
bool FishingSitePositiveSeconds(const float& seconds) { return seconds > 0.0f; }

}  // namespace

void FishingSite::Describe(platform::Fields<FishingSite>& f) {
  f.Base<Site>()
      .Add("config", &FishingSite::config)
      .Add("fishItemContainer", &FishingSite::fishItemContainer)
      .Add("fetchItemPoint", &FishingSite::fetchItemPoint)
      .Add("interactRegion", &FishingSite::interactRegion)
      .Add("fisherStandPoint", &FishingSite::fisherStandPoint)
      .Add("fishSpawnRoot", &FishingSite::fishSpawnRoot)
      .Add("fishSpawnRegionCenterPoint", &FishingSite::fishSpawnRegionCenterPoint)
      .Add("fishSpawnRegionRadius", &FishingSite::fishSpawnRegionRadius)
      .Add("fishCatchDuration", &FishingSite::fishCatchDuration, FishingSitePositiveSeconds,
           "a number of seconds above 0")
      .Add("fishCatchJumpHeight", &FishingSite::fishCatchJumpHeight)
      .Add("waterRippleFX", &FishingSite::waterRippleFX)
      .Add("waterSplashFX", &FishingSite::waterSplashFX)
      .Add("regionIconRoot", &FishingSite::regionIconRoot);
}

platform::Transform* FishingSite::FetchItemPoint() const {
  if (platform::Transform* point = fetchItemPoint.Get()) return point;
  // The pier's own transform stands in for an unset point, so callers get a place to go either
  // way.
  return &Transform();
}

platform::Transform& FishingSite::FisherStandPoint() const {
  if (platform::Transform* point = fisherStandPoint.Get()) return *point;
  return Transform();
}

// Has to run before Initialize tests fishItemConfig, or the pier is left without its basket and
// region subscriptions.
void FishingSite::InitializeConfigAndData() {
  GameplayManager* hub = Hub();
  stateData = hub->Data().LoadFishingSiteStateData(identifier, config);
  fishItemConfig = hub->Config().Item.GetItem(::ItemType::Fish);
}

void FishingSite::Initialize() {
  Site::Initialize();
  ::ItemContainer* basket = fishItemContainer.Get();
  if (basket == nullptr || fishItemConfig == nullptr) {
    platform::Log::Error("the fishing pier '" + gameObject().Name() + "' has no basket or no fish record");
    return;
  }
  basket->Initialize(ContainerType::Source, ::ItemType::Fish);
  // Picks fishing up again after a full basket, whose routine has ended by itself. It may also
  // fire while a routine runs or nobody is on the pier: StartFishing ignores the first case, and
  // in the second the new routine ends at once.
  basket->ObservableState()
      .Observe()
      .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Full; })
      .Subscribe([this] { StartFishing(); })
      .AddTo(*this);
  if (TriggerInteractRegion* region = interactRegion.Get()) {
    region->HoldCompletedObservable().Subscribe([this] { OnPlayerHoldCompleted(); }).AddTo(*this);
    region->EnterStateObservable()
        .Where([](bool entered) { return !entered; })
        .Subscribe([this] { OnPlayerLeftRegion(); })
        .AddTo(*this);
  }
}

void FishingSite::OnPlayerHoldCompleted() {
  GameplayManager* hub = Hub();
  if (auto* fisher = hub != nullptr ? dynamic_cast<Tamberlin::IFisherman*>(hub->Player()) : nullptr) TryEnter(*fisher);
}

void FishingSite::OnPlayerLeftRegion() {
  GameplayManager* hub = Hub();
  // A player who walks off while someone else is fishing changes nothing, because TryLeave
  // compares the caller with currentFisher.
  if (auto* fisher = hub != nullptr ? dynamic_cast<Tamberlin::IFisherman*>(hub->Player()) : nullptr) TryLeave(*fisher);
}

// Looks at the task flag and the basket, not at currentFisher, so a true here does not promise
// that TryEnter will succeed.
bool FishingSite::IsAssignableToFisherStaff() const {
  const ::ItemContainer* basket = fishItemContainer.Get();
  return !FishingTaskAssigned && basket != nullptr && !basket->IsFull();
}

bool FishingSite::TryEnter(Tamberlin::IFisherman& fisher) {
  if (currentFisher) return false;
  currentFisher = platform::InterfaceRef<Tamberlin::IFisherman>(&fisher);
  // The reference stays empty for a fisher that is no scene object. Testing it before the fisher
  // is touched means a refusal leaves nothing to undo.
  if (!currentFisher) {
    platform::Log::Error("a fisher that is no scene object cannot sit on the pier '" + gameObject().Name() + "'");
    return false;
  }
  fisher.ToggleFishingMode(true);
  const platform::Transform& stand = FisherStandPoint();
  fisher.Transform().SetPosition(stand.position());
  fisher.Transform().SetRotation(stand.rotation());
  if (Tamberlin::CharacterAnimationController* animation = fisher.AnimationController()) {
    animation->PlayAnimationExternalMode(Tamberlin::CharacterAnimationController::AnimationType::FishIdle);
  }
  if (TriggerInteractRegion* region = interactRegion.Get()) fisher.OnEnterFishingSite(*this, *region);
  if (platform::GameObject* icon = regionIconRoot.Get()) icon->SetActive(false);
  // Comes after currentFisher is set, because the routine ends at once without a fisher. If the
  // basket is already full, the routine ends after its first delay and the basket subscription
  // takes over.
  StartFishing();
  return true;
}

bool FishingSite::TryLeave(Tamberlin::IFisherman& fisher) {
  if (!currentFisher || currentFisher.Get() != &fisher) return false;
  // Cleared before the routine stops, so a basket change from here on cannot bring fishing back
  // for someone who has left.
  currentFisher.Reset();
  StopFishing();
  if (platform::GameObject* icon = regionIconRoot.Get()) icon->SetActive(true);
  fisher.ToggleFishingMode(false);
  return true;
}

void FishingSite::StartFishing() {
  // TryEnter and the basket subscription can both ask to start; this keeps them from running two
  // catch loops side by side.
  if (IsFishing()) return;
  currentFishingCoroutine = StartRoutine(FishingRoutine());
}

void FishingSite::StopFishing() {
  StopRoutine(currentFishingCoroutine);
  currentFishingCoroutine = {};
}

// The first fish comes after FirstCatchDelay, the next ones a CatchInterval apart. With a
// fishCatchDuration of 0.5 and a FishingDuration of, say, 2, that is at about 0.3, 2.8 and 5.3 s.
platform::Routine FishingSite::FishingRoutine() {
  if (!currentFisher) co_return;
  co_await platform::Wait(FirstCatchDelay);
  while (true) {
    // Read afresh on every pass, since the fisher may be gone or the basket full by the end of a
    // wait.
    Tamberlin::IFisherman* fisher = currentFisher.Get();
    const ::ItemContainer* basket = fishItemContainer.Get();
    if (fisher == nullptr || basket == nullptr || basket->IsFull()) co_return;
    CatchOneFish(*fisher);
    co_await platform::Wait(CatchInterval());
  }
}

// Uses the basket without a null test: FishingRoutine, its one caller, has checked it just before,
// with no wait between.
void FishingSite::CatchOneFish(Tamberlin::IFisherman& fisher) {
  ::ItemContainer* basket = fishItemContainer.Get();
  const platform::Transform* centre = fishSpawnRegionCenterPoint.Get();
  if (centre == nullptr) centre = &Transform();
  // The flat disc is laid on the water by turning its y into world z: a disc point (0.3, -0.4)
  // with radius 2 gives the offset (0.6, 0, -0.8).
  const platform::Vector2 disc = platform::Random::insideUnitCircle() * fishSpawnRegionRadius;
  const platform::Vector3 point = centre->position() + platform::Vector3(disc.x, 0.0f, disc.y);
  const platform::Quaternion rotation =
      platform::math::Euler(platform::Vector3(90.0f, platform::Random::Range(0.0f, 180.0f), 0.0f));
  // From the shared pool: the pier fishes all day, and the fish eaten or
  // binned go back to it.
  Item* fish = Item::TakeFromPool(fishItemConfig->ObjectPrefab, point, rotation, fishSpawnRoot.Get());
  if (fish == nullptr) {
    platform::Log::Error("the fish template has no item");
    return;
  }
  // Counted only once there is a fish, so a failed take leaves the count alone and the routine
  // tries again after the next interval.
  ++catchCount;
  basket->AddItem(
      fish,
      ItemMoveOption{.Duration = fishCatchDuration, .Delay = CatchFlightDelay, .JumpHeight = fishCatchJumpHeight});
  if (Tamberlin::CharacterAnimationController* animation = fisher.AnimationController()) {
    animation->PlayAnimationExternalMode(Tamberlin::CharacterAnimationController::AnimationType::FishReel);
  }
  const platform::Vector3 water(point.x, centre->position().y, point.z);
  if (platform::GameObject* ripple = waterRippleFX.Get()) {
    ripple->transform().SetPosition(water);
    // The ring spreads out from the fish and fades into the sea.
    ripple->transform().SetLocalScale(platform::Vector3(0.2f));
    ripple->SetActive(true);
    platform::Tweens::Scale(ripple->transform(), platform::Vector3(1.0f), 0.8f).SetLink(*this);
  }
  if (platform::GameObject* splash = waterSplashFX.Get()) {
    splash->transform().SetPosition(water);
    // Switched off first so that a splash still active from the previous catch is really activated
    // again.
    splash->SetActive(false);
    splash->SetActive(true);
  }
}
