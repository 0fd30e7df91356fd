#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "agents/CharacterAnimationController.h"
#include "agents/IFisherman.h"
#include "agents/IThiefCatcher.h"
#include "core/IPlayer.h"
#include "data/AgentStateData.h"
#include "data/ItemType.h"
#include "data/PlayerConfig.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "util/SoundType.h"
#include "util/VLBehaviour.h"

class InteractRegion;
class Item;
class ItemContainerInteractRegion;
class PickupableItem;
class TweenSequenceExecutor;

namespace platform {
class CharacterMover;
class Collider;
}  // namespace platform

// The keeper the user steers: walks with the joystick, carries a stack in its
// hands and exchanges items and money with the regions it walks into.
//
// Regions and loose items reach it through its trigger volumes (the mover's
// capsule and any trigger below it): each tagged collider counts as entered
// once however many of those volumes touch it.
class PlayerController : public VLBehaviour,
                         public IPlayer,
                         public Tamberlin::IThiefCatcher,
                         public Tamberlin::IFisherman {
 public:
  static constexpr float RotationBlend = 0.6f;           // per frame, towards the stick's heading
  static constexpr float MoneyFlightDuration = 0.35f;    // a swept bundle's hop to the chest
  static constexpr int MoneyFirstChunkSize = 5;          // bundles credited per wait at first
  static constexpr int MoneyChunkSizeStep = 5;           // the chunk grows by this
  static constexpr int MoneyChunksPerSize = 11;          // chunks swept before it grows
  static constexpr int MoneyHapticGroupSize = 10;        // one-frame sweep: a tap per group
  static constexpr int MoneyHapticGroups = 5;            // of the first groups only
  static constexpr float CollectFlightDuration = 0.5f;   // returned money's hop
  static constexpr float CollectMaxDelay = 0.2f;         // returned money leaves within this
  static constexpr float VisualMoneyCreditDelay = 0.6f;  // unscaled
  static constexpr float FishingJoystickLock = 0.3f;     // unscaled
  static constexpr float CatchTurnSpeed = 360.0f;        // degrees per second
  static constexpr float CatchStrikeDuration = 0.7f;

  platform::Transform* MiddleBodyPoint() const override { return middleBodyPoint.Get(); }
  Tamberlin::CharacterAnimationController* AnimationController() const override { return animationController.Get(); }
  ItemContainer* HandContainer() const { return itemContainer.Get(); }
  float MovementSpeed() const { return movementSpeed; }
  platform::Transform& Transform() const override { return VLBehaviour::Transform(); }

  // The player registered with the loaded zone's hub, if any.
  static PlayerController* Current();

  bool IsInThiefMode() const override { return isInThiefMode; }
  bool IsGameControlled() const { return isGameControlled; }
  void SetGameControlled(bool controlled) { isGameControlled = controlled; }

  void ToggleThiefMode(bool on) override;
  void ToggleFishingMode(bool on) override;
  void ToggleVisibility(bool visible, bool playFX);

  // Each item flies to the chest and credits what its bundle held on arrival.
  void CollectMoneyItems(std::span<Item* const> moneyItems) override;
  // Decoration only; `moneyAmount` is credited once, 0.6 s later.
  void CollectVisualMoneyItems(std::span<Item* const> moneyItems, int moneyAmount);
  void PlayCatchThiefAnimation(platform::Transform& thiefPoint, std::function<void()> doneAction) override;

  // One value, then complete.
  platform::rx::Observable<platform::rx::Unit> ObserveItemPickedUpFirstTime(::ItemType itemType);
  platform::rx::Observable<platform::rx::Unit> ObserveItemPickedUpAndDispensedFirstTime(::ItemType itemType);

  // Leaves every recorded region as if the player had walked out.
  void ExitAllInteractRegions();

  // Arms the rule that leaves the site when the player next starts moving.
  void OnEnterFishingSite(Tamberlin::IFishingSite& fishingSite, InteractRegion& interactRegion) override;

  // Fires each time the player starts moving after standing still.
  platform::rx::Observable<platform::rx::Unit> TransitionToMoveFromIdleObservable() const {
    return transitionToMoveFromIdleSubject.Observe();
  }
  bool IsInsideRegion(const InteractRegion& region) const;
  bool IsExchanging(const ItemContainer& container) const;

  static void Describe(platform::Fields<PlayerController>& f);

  PlayerController();
  ~PlayerController() override;

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A recorded region and what dies when the player leaves it.
  struct RegionEntry {
    platform::Ref<InteractRegion> region;
    std::unique_ptr<platform::rx::CompositeDisposable> subscriptions;
  };
  struct ExchangeEntry {
    platform::Ref<ItemContainer> container;
    platform::RoutineHandle routine;
  };
  struct OverlapEntry {
    platform::Ref<platform::Collider> collider;
    int count = 0;
  };

  void TakeCameraHeading();
  void ApplyUpgrades();
  void Move();
  void SetWalkingAnimation(bool walking);
  void SetCarryState(bool carry);
  void SetCarryStateFromHand();

  // False when another of the player's volumes already touches `other`.
  bool CountEnter(const platform::Collider& other);
  // False while another of the player's volumes still touches `other`.
  bool CountExit(const platform::Collider& other);

  void EnterRegion(InteractRegion& region);
  void LeaveRegion(InteractRegion& region);
  // Runs the exit of every region the player stands in that is not recorded
  // (unlock and hold regions), ending their payment or hold.
  void ExitUnrecordedRegions();
  // Enters the regions and picks up the loose items the keeper touches now
  // (at the end of a chase, which ignored them).
  void EnterTouchedRegionsAndItems();
  // An object for a unit `from` handed out without one; none when its kind has no template.
  static Item* MakeItemFor(const ItemContainer& from);
  RegionEntry* FindRegion(const InteractRegion& region);
  void TryPickUp(PickupableItem& item);

  void StartContainerExchange(ItemContainerInteractRegion& region, platform::rx::CompositeDisposable& subscriptions);
  void OnContainerState(ItemContainer& container, ItemContainer::ContainerState state);
  void OnMoneyContainerState(ItemContainer& container, ItemContainer::ContainerState state,
                             const platform::Ref<InteractRegion>& region);
  void StartExchange(ItemContainer& container, platform::Routine routine);
  void StopExchange(const ItemContainer* container);
  void ForgetExchange(const ItemContainer* container);

  platform::Routine SourceRoutine(platform::Ref<ItemContainer> source);
  platform::Routine SinkRoutine(platform::Ref<ItemContainer> sink);
  platform::Routine MoneyRoutine(platform::Ref<ItemContainer> money, platform::Ref<InteractRegion> region);
  // One unit from `from` to `to`; false when nothing could move.
  bool TransferOne(ItemContainer& from, ItemContainer& to, ::ItemType kind, SoundType sound);

  platform::rx::Observable<ItemContainer::ContainerState> HandStates() const;

  // Authored.
  float movementSpeedMultiplierBias = 1.0f;
  float movementSpeed = 7.0f;
  platform::Ref<platform::Transform> middleBodyPoint;
  platform::Ref<platform::GameObject> bodyRoot;
  platform::Ref<platform::GameObject> weaponRoot;
  platform::Ref<platform::GameObject> fishingRodRoot;
  platform::Ref<platform::GameObject> fishingHatRoot;
  platform::Ref<ItemContainer> itemContainer;
  platform::Ref<Tamberlin::CharacterAnimationController> animationController;
  platform::Ref<platform::GameObject> poofFXObject;
  platform::Ref<platform::Transform> hitFXImpactPoint;
  platform::Ref<platform::GameObject> hitFXObject;

  // Set up when created.
  platform::Ref<platform::CharacterMover> characterController;
  platform::Ref<platform::Transform> playerTransform;
  platform::Matrix4 skewedMovementMatrix{1.0f};
  bool hasCameraHeading = false;
  PlayerConfig playerConfig;
  std::shared_ptr<Tamberlin::Data::PlayerStateData> playerStateData;

  bool isInThiefMode = false;
  bool isGameControlled = false;
  bool moveLastFrame = false;
  std::vector<RegionEntry> interactEventSubscriptions;
  platform::rx::Disposable stateSubscription;
  platform::rx::Disposable handStateSubscription;
  std::vector<ExchangeEntry> exchangingItemContainerLookup;
  std::vector<OverlapEntry> overlaps;
  platform::rx::Subject<platform::rx::Unit> transitionToMoveFromIdleSubject;
  std::unique_ptr<TweenSequenceExecutor> catchSequence;
};
