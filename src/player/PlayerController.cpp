/*
 * Runs the keeper: stick movement, floor regions, moving items and money, and the chase and
 * fishing modes. Trigger callbacks count overlaps per collider, then EnterRegion records container
 * and trigger regions with a subscription group. A container's state publications start exchange
 * routines that move units one by one. LeaveRegion undoes this by dropping the record, disposing
 * the group and stopping the routine. The hand container is shared by pickups, exchanges and both
 * modes, and a mode switches it off to hold the other two back.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <utility>

#include "agents/CharacterAnimationController.h"
#include "agents/IFishingSite.h"
#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "data/ItemCatalog.h"
#include "items/Item.h"
#include "items/MoneyItem.h"
#include "items/PickupableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "player/InteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/TriggerInteractRegion.h"
#include "util/MoneyUtils.h"
#include "util/TweenSequenceExecutor.h"
#include "util/VLVibrate.h"

using ContainerState = ItemContainer::ContainerState;
using platform::Ref;
using platform::Vector3;
using Tamberlin::CharacterAnimationController;

namespace {

constexpr const char* InteractRegionTag = "InteractRegion";
constexpr const char* PickupableItemTag = "PickupableItem";
// A squared length, which spares a square root: 0.0001 stands for a length of 0.01. It serves as
// the stick's dead zone and as the least offset worth turning to in the catch sequence.
constexpr float MoveThresholdSquared = 0.0001f;

// What one swept or returned item is worth: a bundle its holding amount, anything else 1.
int PlayerControllerBundleValue(const Item& item) {
  const auto* bundle = dynamic_cast<const MoneyItem*>(&item);
  return bundle != nullptr ? bundle->HoldingAmount : 1;
}

void AddMoney(int amount) {
  // Without a hub the amount is dropped.
  if (GameplayManager* hub = GameplayManager::Instance()) hub->Data().AddMoney(amount);
}

void Shot(SoundType type) {
  if (AudioAssistant* audio = AudioAssistant::Instance()) audio->Shot(type);
}

// Activating an effect object plays it again from the start, as it would on
// its first appearance.
void PlayEffect(platform::GameObject& effect) {
  effect.SetActive(true);
  std::vector<platform::ParticleSystem*> systems;
  effect.GetComponentsInChildren(systems);
  for (platform::ParticleSystem* system : systems) system->Restart();
}

// Finds the first entry whose weak reference, chosen by a pointer to member, resolves to key, and
// returns end() when there is none. A null key matches an entry whose object is gone.
template <class Entries, class Key>
auto FindByRef(Entries& entries, Key key, auto member) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return (e.*member).Get() == key; });
}

}  // namespace

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

// Null without a hub, or when the hub's player is not a PlayerController. Awake registers this
// player as its last step.
PlayerController* PlayerController::Current() {
  GameplayManager* hub = GameplayManager::Instance();
  return hub != nullptr ? dynamic_cast<PlayerController*>(hub->Player()) : nullptr;
}

void PlayerController::Awake() {
  characterController = gameObject().GetComponent<platform::CharacterMover>();
  playerTransform = &transform();
  if (platform::GameObject* weapon = weaponRoot.Get()) weapon->SetActive(false);

  TakeCameraHeading();

  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) {
    const auto record = hub->Data().LoadPlayerStateData();
    if (record.config != nullptr) playerConfig = *record.config;
    playerStateData = record.state;
  } else {
    platform::Log::Error("the player '" + gameObject().Name() + "' found no zone hub; it keeps its defaults");
  }
  // The base speed, kept when there is no state record or the speed table is empty. It has to be
  // set before the subscription below, whose replay may replace it with the table's speed.
  movementSpeed = playerConfig.MovementSpeed;

  ItemContainer* hand = itemContainer.Get();
  // Comes before the upgrade subscription, which replays at once and sets the capacity of this
  // same container.
  if (hand != nullptr) hand->Initialize(ContainerType::Both, ItemType::Any);
  // The record replays its state: the levels apply right away.
  if (playerStateData) stateSubscription = playerStateData->ObservableState().Subscribe([this] { ApplyUpgrades(); });
  if (hand != nullptr) {
    // Keeps the carrying pose in step with the hand: any state other than Empty counts as
    // carrying.
    handStateSubscription = hand->ObservableState().Subscribe(
        [this](ContainerState state) { SetCarryState(state != ContainerState::Empty); });
  }

  isGameControlled = false;
  // Last, so the hub is handed a player whose hand and speed are already set up.
  if (hub != nullptr) hub->RegisterPlayer(*this);
}

void PlayerController::Start() {
  // A camera listed after the player in its scene wakes after it.
  if (!hasCameraHeading) TakeCameraHeading();
}

void PlayerController::TakeCameraHeading() {
  // The stick steers relative to the camera's heading, taken once.
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  const float yaw = camera->transform().eulerAngles().y;
  // Built from the yaw alone, so a camera that looks down still steers along the floor. With a
  // quarter turn of yaw, stick up (0, 0, 1) comes out along the x axis.
  skewedMovementMatrix = glm::mat4_cast(platform::math::Euler(Vector3(0.0f, yaw, 0.0f)));
  hasCameraHeading = true;
}

// Turns the record's two upgrade levels into the hand's capacity and the walking speed, on the
// replay in Awake and on each later publication. A table without entries leaves its value as it
// was.
void PlayerController::ApplyUpgrades() {
  if (!playerStateData) return;
  // Levels past the table (an older save, a shortened table) use its last entry.
  const auto level = [](const Tamberlin::Data::UpgradeState* state, const UpgradeConfig& table) {
    const int current = state != nullptr ? state->CurrentUpgradeLevel : 0;
    // A missing state counts as level 0. Level 7 in a table of 5 entries becomes 4. The table must
    // not be empty, or the upper bound would be -1, below the lower one; both uses check
    // EntryCount first.
    return std::clamp(current, 0, table.EntryCount() - 1);
  };
  const IntUpgradeConfig& capacityTable = playerConfig.HandCapacityUpgradeConfig;
  if (capacityTable.EntryCount() > 0) {
    const int capacity =
        capacityTable.IntValueAtLevel(level(playerStateData->HandCapacityUpgradeState.get(), capacityTable));
    if (ItemContainer* hand = itemContainer.Get()) hand->SetCapacity(capacity, true);
  }
  const FloatUpgradeConfig& speedTable = playerConfig.MovementSpeedUpgradeConfig;
  if (speedTable.EntryCount() > 0) {
    movementSpeed = speedTable.FloatValueAtLevel(level(playerStateData->MovementSpeedUpgradeState.get(), speedTable));
  }
}

void PlayerController::Update() { Move(); }

// Turns the stick by the camera heading, then moves, rotates and animates the player. While
// isGameControlled is set the whole step is skipped, which leaves rotation and animation to the
// catch sequence.
void PlayerController::Move() {
  if (isGameControlled) return;
  const platform::Input* input = platform::Input::Current();
  // A locked stick (a thief's introduction, zone travel) locks the keys too.
  if (const GameplayManager* hub = GameplayManager::Instance(); hub != nullptr && !hub->IsJoystickInputOn()) input = nullptr;
  // A null input reads as a centred stick, so locking it ends a walk through the idle branch
  // below, with the animation stopped and moveLastFrame cleared.
  const float h = input != nullptr ? input->GetAxis("Horizontal") : 0.0f;
  const float v = input != nullptr ? input->GetAxis("Vertical") : 0.0f;
  // Not normalised: a half-deflected stick walks at half speed.
  const Vector3 direction = Vector3(skewedMovementMatrix * platform::Vector4(h, 0.0f, v, 0.0f));
  if (glm::dot(direction, direction) > MoveThresholdSquared) {
    if (platform::CharacterMover* mover = characterController.Get()) {
      mover->SimpleMove(direction * movementSpeed * movementSpeedMultiplierBias);
    }
    platform::Transform& own = transform();
    // Each moving frame covers the fraction RotationBlend of the angle still left, so the turn
    // slows down as it nears the heading.
    own.SetLocalRotation(glm::slerp(own.localRotation(), platform::math::LookRotation(direction), RotationBlend));
    SetWalkingAnimation(true);
    // Fires on the first moving frame after a still one, not on every step. OnEnterFishingSite
    // relies on it to notice that the player wants to leave.
    if (!moveLastFrame) transitionToMoveFromIdleSubject.OnNext();
    moveLastFrame = true;
  } else {
    SetWalkingAnimation(false);
    moveLastFrame = false;
  }
}

void PlayerController::SetWalkingAnimation(bool walking) {
  CharacterAnimationController* animation = animationController.Get();
  // While a site drives the animations (fishing) the stick leaves them alone.
  if (animation == nullptr || animation->IsExternallyControlled) return;
  animation->SetWalking(walking);
}

void PlayerController::SetCarryState(bool carry) {
  if (CharacterAnimationController* animation = animationController.Get()) animation->SetCarryState(carry);
}

// Works the carrying pose out again from the hand. Both modes force the pose off when they begin
// and call this when they end.
void PlayerController::SetCarryStateFromHand() {
  const ItemContainer* hand = itemContainer.Get();
  SetCarryState(hand != nullptr && hand->State() != ContainerState::Empty);
}

// --- trigger volumes ---

bool PlayerController::CountEnter(const platform::Collider& other) {
  // Clears out entries whose collider is gone, which would otherwise keep their count for good.
  std::erase_if(overlaps, [](const OverlapEntry& e) { return !e.collider; });
  auto it = FindByRef(overlaps, &other, &OverlapEntry::collider);
  if (it != overlaps.end()) {
    // Enter, enter, exit, exit on one collider returns true, false, false, true, so the callers
    // act on the first enter and the last exit only.
    ++it->count;
    return false;
  }
  overlaps.push_back({Ref<platform::Collider>(const_cast<platform::Collider*>(&other)), 1});
  return true;
}

bool PlayerController::CountExit(const platform::Collider& other) {
  auto it = FindByRef(overlaps, &other, &OverlapEntry::collider);
  // An exit without a recorded enter still counts as a real one, so the caller leaves the region
  // anyway.
  if (it == overlaps.end()) return true;
  if (--it->count > 0) return false;
  overlaps.erase(it);
  return true;
}

void PlayerController::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  const bool isRegion = object.CompareTag(InteractRegionTag);
  const bool isItem = object.CompareTag(PickupableItemTag);
  if (!isRegion && !isItem) return;
  // Counted before the chase check, so that EnterTouchedRegionsAndItems can find what was touched
  // during a chase once it ends.
  if (!CountEnter(other)) return;
  if (isInThiefMode) return;
  if (isRegion) {
    // The tagged collider may sit on a child object, so the region is searched for upwards.
    if (InteractRegion* region = object.GetComponentInParent<InteractRegion>()) EnterRegion(*region);
  } else if (PickupableItem* item = object.GetComponentInParent<PickupableItem>()) {
    TryPickUp(*item);
  }
}

void PlayerController::OnTriggerExit(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  const bool isRegion = object.CompareTag(InteractRegionTag);
  if (!isRegion && !object.CompareTag(PickupableItemTag)) return;
  // Items are counted down as well, although only regions have something to leave. There is no
  // chase check: stepping off during a chase still runs LeaveRegion.
  if (!CountExit(other) || !isRegion) return;
  if (InteractRegion* region = object.GetComponentInParent<InteractRegion>()) LeaveRegion(*region);
}

// --- regions ---

PlayerController::RegionEntry* PlayerController::FindRegion(const InteractRegion& region) {
  // The pointer returned leads into the vector and is good only until an entry is added or
  // removed.
  auto it = FindByRef(interactEventSubscriptions, &region, &RegionEntry::region);
  return it == interactEventSubscriptions.end() ? nullptr : &*it;
}

// Looks at recorded regions only: for a region of another kind the answer is false even while the
// player stands on it.
bool PlayerController::IsInsideRegion(const InteractRegion& region) const {
  return std::any_of(interactEventSubscriptions.begin(), interactEventSubscriptions.end(),
                     [&](const RegionEntry& e) { return e.region.Get() == &region; });
}

// Container and trigger regions get a record with a subscription group, a container region also
// starts listening to its container, and the region itself is told last.
void PlayerController::EnterRegion(InteractRegion& region) {
  // Two colliders of one recorded region: the second enter does nothing at all.
  if (FindRegion(region) != nullptr) return;
  auto* containerRegion = dynamic_cast<ItemContainerInteractRegion*>(&region);
  // Only these two are recorded; the other kinds run their enter on every entry.
  if (containerRegion != nullptr || dynamic_cast<TriggerInteractRegion*>(&region) != nullptr) {
    auto subscriptions = std::make_unique<platform::rx::CompositeDisposable>();
    // The group lives on the heap, so this reference stays good even if the vector moves its
    // entries.
    platform::rx::CompositeDisposable& group = *subscriptions;
    // Recorded before the exchange starts, because the container's state replays at once and
    // MoneyRoutine looks this entry up to attach its sound.
    interactEventSubscriptions.push_back({Ref<InteractRegion>(region), std::move(subscriptions)});
    if (containerRegion != nullptr) StartContainerExchange(*containerRegion, group);
  }
  region.OnEnter();
}

// Also serves regions without a record, which have no group to dispose and still get their OnExit.
void PlayerController::LeaveRegion(InteractRegion& region) {
  auto it = FindByRef(interactEventSubscriptions, &region, &RegionEntry::region);
  if (it != interactEventSubscriptions.end()) {
    // Out of the list first: disposing may run code that looks at it.
    std::unique_ptr<platform::rx::CompositeDisposable> subscriptions = std::move(it->subscriptions);
    interactEventSubscriptions.erase(it);
    subscriptions->Dispose();
  }
  if (auto* containerRegion = dynamic_cast<ItemContainerInteractRegion*>(&region)) {
    // Disposing the group only keeps new exchanges from starting; a routine already running has to
    // be stopped through its container.
    StopExchange(containerRegion->ItemContainer());
  }
  region.OnExit();
}

void PlayerController::ExitAllInteractRegions() {
  // LeaveRegion erases from the list, so the walk goes over a copy. Its references are weak, as
  // one region's exit may destroy another.
  std::vector<Ref<InteractRegion>> snapshot;
  snapshot.reserve(interactEventSubscriptions.size());
  for (const RegionEntry& entry : interactEventSubscriptions) snapshot.push_back(entry.region);
  for (const Ref<InteractRegion>& region : snapshot) {
    if (InteractRegion* r = region.Get()) LeaveRegion(*r);
  }
  // Regions destroyed without telling anyone leave only their subscriptions.
  std::vector<RegionEntry> dead = std::move(interactEventSubscriptions);
  interactEventSubscriptions.clear();
  // Disposed from the local list, so code run by a disposal finds the member list already empty.
  for (RegionEntry& entry : dead) entry.subscriptions->Dispose();
}

// Calls OnExit on touched regions that EnterRegion does not record, such as an
// ActionInteractRegion, finding them through the overlaps. It has to run before
// ExitAllInteractRegions: with the records gone, container and trigger regions would look
// unrecorded too and hear a second exit.
void PlayerController::ExitUnrecordedRegions() {
  std::vector<Ref<InteractRegion>> inside;
  for (const OverlapEntry& overlap : overlaps) {
    const platform::Collider* collider = overlap.collider.Get();
    if (collider == nullptr || !collider->gameObject().CompareTag(InteractRegionTag)) continue;
    InteractRegion* region = collider->gameObject().GetComponentInParent<InteractRegion>();
    if (region == nullptr || FindRegion(*region) != nullptr) continue;
    // A region with several volumes is left once.
    const bool listed = std::any_of(inside.begin(), inside.end(), [&](const auto& r) { return r.Get() == region; });
    if (!listed) inside.emplace_back(*region);
  }
  for (const Ref<InteractRegion>& region : inside) {
    if (InteractRegion* r = region.Get()) r->OnExit();
  }
}

// Collects first and acts afterwards, through weak references, because an enter or a pickup may
// destroy objects or change the overlaps. Regions go first, then loose items.
void PlayerController::EnterTouchedRegionsAndItems() {
  // The volumes stayed counted through the chase; each region is entered once
  // however many of its volumes touch the keeper.
  std::vector<Ref<InteractRegion>> regions;
  std::vector<Ref<PickupableItem>> items;
  for (const OverlapEntry& overlap : overlaps) {
    const platform::Collider* collider = overlap.collider.Get();
    if (collider == nullptr) continue;
    platform::GameObject& object = collider->gameObject();
    if (object.CompareTag(InteractRegionTag)) {
      InteractRegion* region = object.GetComponentInParent<InteractRegion>();
      if (region == nullptr) continue;
      const bool listed = std::any_of(regions.begin(), regions.end(), [&](const auto& r) { return r.Get() == region; });
      if (!listed) regions.emplace_back(*region);
    } else if (object.CompareTag(PickupableItemTag)) {
      // Repeated volumes of one item are not filtered: TryPickUp clears the pickupable state and
      // refuses an item without it.
      if (PickupableItem* item = object.GetComponentInParent<PickupableItem>()) items.emplace_back(*item);
    }
  }
  // A region's enter may begin another chase: the rest waits for its end.
  for (const Ref<InteractRegion>& region : regions) {
    if (isInThiefMode) return;
    if (InteractRegion* r = region.Get()) EnterRegion(*r);
  }
  for (const Ref<PickupableItem>& item : items) {
    if (isInThiefMode) return;
    if (PickupableItem* i = item.Get()) TryPickUp(*i);
  }
}

void PlayerController::TryPickUp(PickupableItem& item) {
  ItemContainer* hand = itemContainer.Get();
  // All refusals come before OnPickup, so an item that stays on the floor is not told that it was
  // picked up.
  if (hand == nullptr || !hand->ContainerEnabled() || !item.IsPickupable() || hand->IsFull()) return;
  item.OnPickup();
  // In the hand it is no longer a loose item, whoever else held it.
  item.SetPickupableState(false);
  hand->AddItem(&item);
  Shot(SoundType::Pop);
  VLVibrate::Haptic(VlHapticTypes::RigidImpact);
}

// --- exchange ---

void PlayerController::StartContainerExchange(ItemContainerInteractRegion& region,
                                              platform::rx::CompositeDisposable& subscriptions) {
  ItemContainer* container = region.ItemContainer();
  if (container == nullptr) return;
  // Held weakly, since the subscription may outlive the container or the region.
  const Ref<ItemContainer> site(container);
  const Ref<InteractRegion> regionRef(region);
  // The state replays: the handler runs at once, then on every publication.
  subscriptions.Add(container->ObservableState().Subscribe([this, site, regionRef](ContainerState state) {
    ItemContainer* c = site.Get();
    if (c == nullptr) return;
    if (c->ItemType() == ItemType::Money) {
      OnMoneyContainerState(*c, state, regionRef);
    } else {
      OnContainerState(*c, state);
    }
  }));
}

bool PlayerController::IsExchanging(const ItemContainer& container) const {
  // An entry whose routine has ended does not count, so a leftover one cannot block a new
  // exchange.
  return std::any_of(
      exchangingItemContainerLookup.begin(), exchangingItemContainerLookup.end(),
      [&](const ExchangeEntry& e) { return e.container.Get() == &container && IsRoutineRunning(e.routine); });
}

void PlayerController::OnContainerState(ItemContainer& container, ContainerState state) {
  const ItemContainer* hand = itemContainer.Get();
  if (hand == nullptr || !hand->ContainerEnabled()) return;
  // The exchange's own transfers change the container's state and may lead back here; a container
  // with a recorded running exchange gets no second one.
  if (IsExchanging(container)) return;
  const Ref<ItemContainer> site(container);
  // An exchange ends when the source runs dry, and the next publication with stock starts a fresh
  // one while the player still stands there.
  if (container.Type() == ContainerType::Source && state != ContainerState::Empty) {
    StartExchange(container, SourceRoutine(site));
  } else if (container.Type() == ContainerType::Sink && state != ContainerState::Full) {
    StartExchange(container, SinkRoutine(site));
  }
  // Both: another character's hands, never exchanged with.
}

void PlayerController::OnMoneyContainerState(ItemContainer& container, ContainerState state,
                                             const Ref<InteractRegion>& region) {
  const ItemContainer* hand = itemContainer.Get();
  // Unlike the item exchange, this does not look at the container's type or at free space in the
  // hand, since the money goes to the balance. The hand only has to be enabled, which it is not
  // during a chase or while fishing.
  if (state == ContainerState::Empty || hand == nullptr || !hand->ContainerEnabled()) return;
  if (IsExchanging(container)) return;
  StartExchange(container, MoneyRoutine(Ref<ItemContainer>(container), region));
}

void PlayerController::StartExchange(ItemContainer& container, platform::Routine routine) {
  // Drops this container's earlier entry, along with ended and orphaned ones, before the new
  // handle is stored.
  ForgetExchange(&container);
  const platform::RoutineHandle handle = StartRoutine(std::move(routine));
  // A routine with nothing to wait for has already ended.
  if (IsRoutineRunning(handle)) exchangingItemContainerLookup.push_back({Ref<ItemContainer>(container), handle});
}

void PlayerController::StopExchange(const ItemContainer* container) {
  auto it = FindByRef(exchangingItemContainerLookup, container, &ExchangeEntry::container);
  if (it == exchangingItemContainerLookup.end()) return;
  // The handle is copied and the entry erased before the stop, so the iterator is no longer needed
  // if the stop changes the list.
  const platform::RoutineHandle handle = it->routine;
  exchangingItemContainerLookup.erase(it);
  StopRoutine(handle);
}

// Removes the container's entry and sweeps out those whose container is gone or whose routine has
// ended. Routines call it as they finish, and a null container then leaves just the sweep.
void PlayerController::ForgetExchange(const ItemContainer* container) {
  std::erase_if(exchangingItemContainerLookup, [&](const ExchangeEntry& e) {
    return !e.container || e.container.Get() == container || !IsRoutineRunning(e.routine);
  });
}

// Moves one unit between two containers. False means that nothing left `from` or that the item was
// handed back to it, and it ends the caller's loop.
bool PlayerController::TransferOne(ItemContainer& from, ItemContainer& to, ::ItemType kind, SoundType sound) {
  Item* item = nullptr;
  // A source gives whatever it holds; the hand is asked for the sink's kind.
  const bool removed = kind == ItemType::Any ? from.RemoveItem(item) : from.RemoveItem(kind, item);
  if (!removed) return false;
  // A counted-only unit of a compact pile gets its object now, or the hand
  // would receive less than the pile gave.
  if (item == nullptr) item = MakeItemFor(from);
  // With still no object, the unit has left the pile for nothing, yet the transfer counts as done
  // and the exchange goes on to the next one.
  if (item != nullptr && !to.AddItem(item)) {
    // Refused after all: it goes back where it came from rather than float free.
    from.AddItem(item, ItemMoveOption::Snap);
    return false;
  }
  Shot(sound);
  VLVibrate::Haptic(VlHapticTypes::RigidImpact);
  return true;
}

// Makes an object for a unit that the container only counted, from the catalog prefab of the
// container's kind and at its position. The result is null, with a warning, when the kind has no
// record or the prefab has no Item; an object made without one is destroyed so that it does not
// stay in the scene.
Item* PlayerController::MakeItemFor(const ItemContainer& from) {
  const ItemConfig* record = ItemCatalog::Find(from.ItemType());
  platform::GameObject* made = nullptr;
  if (record != nullptr) {
    made = platform::Instantiate(record->ObjectPrefab, from.transform().position(), from.transform().rotation());
  }
  Item* item = made != nullptr ? made->GetComponent<Item>() : nullptr;
  if (item == nullptr) {
    if (made != nullptr) platform::Destroy(*made);
    platform::Log::Warning("no item template for a unit of '" + from.gameObject().Name() + "': it is lost");
  }
  return item;
}

platform::Routine PlayerController::SourceRoutine(Ref<ItemContainer> source) {
  // The container has to be alive when the routine first runs. Inside the loop it and the hand are
  // looked up again, as either may be gone after a wait.
  const float interval = source->ItemExchangeThrottleDuration();
  for (;;) {
    ItemContainer* from = source.Get();
    ItemContainer* hand = itemContainer.Get();
    if (from == nullptr || hand == nullptr || hand->IsFull()) break;
    if (!TransferOne(*from, *hand, ItemType::Any, SoundType::Pop)) break;
    // With an interval, a hand with three free places takes one unit at once and one more after
    // each of two waits; after the third wait it is found full and the loop ends. Without an
    // interval everything moves in one go.
    if (interval > 0.0f) co_await platform::Wait(interval);
  }
  ForgetExchange(source.Get());
}

platform::Routine PlayerController::SinkRoutine(Ref<ItemContainer> sink) {
  const float interval = sink->ItemExchangeThrottleDuration();
  const ::ItemType kind = sink->ItemType();
  for (;;) {
    ItemContainer* to = sink.Get();
    ItemContainer* hand = itemContainer.Get();
    // Limited from both sides: by the sink's free space and by the hand's stock of the sink's
    // kind. Other items in the hand stay where they are.
    if (to == nullptr || hand == nullptr || to->IsFull() || !hand->ContainsItem(kind)) break;
    if (!TransferOne(*hand, *to, kind, SoundType::Drip)) break;
    if (interval > 0.0f) co_await platform::Wait(interval);
  }
  ForgetExchange(sink.Get());
}

// Empties a money container into the balance while its items fly to the player. Without an
// interval the whole pile goes at once; with one it goes in chunks, each followed by a wait.
platform::Routine PlayerController::MoneyRoutine(Ref<ItemContainer> money, Ref<InteractRegion> region) {
  const float interval = money->ItemExchangeThrottleDuration();
  const ItemMoveOption landAndGo{
      .Duration = MoneyFlightDuration, .Delay = 0.0f, .Jump = false, .DestroyAfterMove = true};
  platform::Transform* chest = middleBodyPoint.Get();
  // Without a body point the money flies to the player's own transform.
  if (chest == nullptr) chest = &transform();

  if (interval <= 0.0f) {
    int moved = 0;
    Item* item = nullptr;
    while (money && money->RemoveItem(item)) {
      if (item == nullptr) {
        // A unit that was only counted has no object to fly, so its 1 is credited at once.
        AddMoney(1);
      } else {
        // Credited on arrival with what the bundle held (read now: the pool
        // clears it when the bundle lands); the bundle then goes back to its
        // pool rather than pile up on the chest.
        const int amount = PlayerControllerBundleValue(*item);
        item->MoveTo(*chest, landAndGo, [amount] { AddMoney(amount); });
      }
      ++moved;
      // One tick per full group, and only for the first few groups, so a big pile does not buzz on
      // and on. With a group size of 10 and 3 groups, units 10, 20 and 30 would tick and unit 40
      // would not.
      if (moved % MoneyHapticGroupSize == 0 && moved / MoneyHapticGroupSize <= MoneyHapticGroups) {
        VLVibrate::Haptic(VlHapticTypes::RigidImpact);
      }
    }
    ForgetExchange(money.Get());
    co_return;
  }

  platform::rx::Disposable sound;
  if (AudioAssistant* audio = AudioAssistant::Instance()) sound = audio->StartPitchedSound(SoundType::Money);
  // Walking out of the region silences it too.
  if (InteractRegion* r = region.Get()) {
    // Leaving the region stops this routine before it reaches its own Dispose, so the region's
    // group has to hold the sound as well.
    if (RegionEntry* entry = FindRegion(*r)) entry->subscriptions->Add(sound);
  }

  // The chunk size grows by a step after every MoneyChunksPerSize chunks, while the wait after
  // each chunk stays the same, so a big pile empties faster the longer it lasts. With a first size
  // of 2, 3 chunks per size and a step of 1, the chunks would hold 2, 2, 2, 3, 3, 3, then 4 units.
  int chunkSize = MoneyFirstChunkSize;
  int itemsInChunk = 0;
  int chunksAtSize = 0;
  int accumulated = 0;
  Item* item = nullptr;
  while (money && money->RemoveItem(item)) {
    if (auto* bundle = dynamic_cast<MoneyItem*>(item)) {
      accumulated = MoneyUtils::AddSaturated(accumulated, bundle->HoldingAmount);
    } else {
      // Casting a null item gives null, so a unit that was only counted ends up here too and is
      // worth 1.
      accumulated = MoneyUtils::AddSaturated(accumulated, 1);
    }
    // No callback here: the chunk pays for the item, and the flight is only for show.
    if (item != nullptr) item->MoveTo(*chest, landAndGo);
    if (++itemsInChunk >= chunkSize) {
      itemsInChunk = 0;
      if (++chunksAtSize >= MoneyChunksPerSize) {
        chunksAtSize = 0;
        chunkSize += MoneyChunkSizeStep;
      }
      // Credited as the money leaves the pile, one call per chunk.
      AddMoney(accumulated);
      // Paid and cleared before the wait, the only point where the routine is suspended. If the
      // player walks off during it, all the money taken so far has been credited.
      accumulated = 0;
      co_await platform::Wait(interval);
      VLVibrate::Haptic(VlHapticTypes::RigidImpact);
    } else {
      VLVibrate::Haptic(VlHapticTypes::RigidImpact);
    }
  }
  // Pays the last, incomplete chunk: with 12 units in chunks of 5, the final 2 are credited here.
  if (accumulated > 0) AddMoney(accumulated);
  sound.Dispose();
  ForgetExchange(money.Get());
}

// --- modes ---

void PlayerController::ToggleThiefMode(bool on) {
  const bool wasOn = isInThiefMode;
  // Set before any region is left or entered, because OnTriggerEnter and
  // EnterTouchedRegionsAndItems read it; the latter would return at its first region if it were
  // still true.
  isInThiefMode = on;
  ItemContainer* hand = itemContainer.Get();
  if (on) {
    // Nothing goes on behind a chase: no exchange, no payment, no hold.
    ExitUnrecordedRegions();
    ExitAllInteractRegions();
    if (platform::GameObject* weapon = weaponRoot.Get()) weapon->SetActive(true);
    if (hand != nullptr) hand->SetEnabled(false);
    SetCarryState(false);
  } else {
    if (platform::GameObject* weapon = weaponRoot.Get()) weapon->SetActive(false);
    // Enabled before the touched regions are entered below, since pickups and both exchange
    // handlers turn back on a disabled hand.
    if (hand != nullptr) hand->SetEnabled(true);
    SetCarryStateFromHand();
    // The keeper may stop on a trough or a price: what it stands on works
    // again without a step off and back. Only after a chase: the regions of
    // every kind would hear a second enter otherwise.
    if (wasOn) EnterTouchedRegionsAndItems();
  }
}

void PlayerController::ToggleFishingMode(bool on) {
  ItemContainer* hand = itemContainer.Get();
  if (platform::GameObject* rod = fishingRodRoot.Get()) rod->SetActive(on);
  if (platform::GameObject* hat = fishingHatRoot.Get()) hat->SetActive(on);
  if (hand != nullptr) hand->SetEnabled(!on);
  if (on) {
    SetCarryState(false);
    // The stick is let go and locked a moment, so the player stands still
    // for a frame before a move can take it off the pier again.
    if (GameplayManager* hub = GameplayManager::Instance()) hub->ToggleJoystickInput(false);
    // Lifts the lock after FishingJoystickLock. In the meantime Move reads a centred stick and
    // clears moveLastFrame, so the next push counts as a fresh start and fires the signal that
    // leaves the site.
    platform::Tweens::DelayedCall(
        *this, FishingJoystickLock,
        [] {
          if (GameplayManager* hub = GameplayManager::Instance()) hub->ToggleJoystickInput(true);
        },
        true);
  } else {
    SetCarryStateFromHand();
  }
  if (CharacterAnimationController* animation = animationController.Get()) {
    // Played on entering and on leaving the mode, so neither a walk nor a fishing pose carries
    // over.
    animation->PlayAnimation(CharacterAnimationController::AnimationType::Idle);
    animation->IsExternallyControlled = on;
  }
}

void PlayerController::ToggleVisibility(bool visible, bool playFX) {
  if (platform::GameObject* body = bodyRoot.Get()) body->SetActive(visible);
  if (!playFX) return;
  // The puff plays for appearing and for vanishing alike.
  if (platform::GameObject* puff = poofFXObject.Get()) PlayEffect(*puff);
}

// Makes the player's next start from standstill call TryLeave on the site, once. The site is held
// through its scene component and cast back to the interface when that happens.
void PlayerController::OnEnterFishingSite(Tamberlin::IFishingSite& fishingSite, InteractRegion& interactRegion) {
  // Kept weakly: the site may be gone by the time the player moves.
  auto* siteComponent = dynamic_cast<platform::Component*>(&fishingSite);
  if (siteComponent == nullptr) {
    platform::Log::Error("a fishing site that is no scene component cannot seat the player");
    return;
  }
  const Ref<platform::Component> site(siteComponent);
  platform::rx::Disposable rule = transitionToMoveFromIdleSubject.Observe().First().Subscribe([this, site] {
    if (auto* s = dynamic_cast<Tamberlin::IFishingSite*>(site.Get())) s->TryLeave(*this);
  });
  rule.AddTo(*this);
  // Leaving the region disposes the rule, so a later start elsewhere does not call TryLeave. For a
  // region without a record the rule is tied to the player alone.
  if (RegionEntry* entry = FindRegion(interactRegion)) entry->subscriptions->Add(rule);
}

// --- thief catching and money ---

void PlayerController::PlayCatchThiefAnimation(platform::Transform& thiefPoint, std::function<void()> doneAction) {
  // The catch runs as a sequence: turn to the thief, strike, then the effect, sound and haptic,
  // and at the end the caller's callback.
  Vector3 offset = thiefPoint.position() - transform().position();
  offset.y = 0.0f;  // turn, do not tilt
  // A thief at the player's own spot gives no direction to look in, so the current rotation is
  // kept.
  const platform::Quaternion facing =
      glm::dot(offset, offset) > MoveThresholdSquared ? platform::math::LookRotation(offset) : transform().rotation();
  std::vector<TweenSequenceExecutor::Step> steps;
  steps.push_back([this, facing] {
    // Move does nothing while this is set, so the stick can neither turn the player away nor
    // restart the walk during the catch.
    isGameControlled = true;
    SetWalkingAnimation(false);
    // Speed based, so CatchTurnSpeed is a rate and a wider turn takes longer.
    return platform::Tweens::Rotate(transform(), facing, CatchTurnSpeed)
        .SetSpeedBased()
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
  steps.push_back([this] {
    if (CharacterAnimationController* animation = animationController.Get()) {
      animation->PlayAnimation(CharacterAnimationController::AnimationType::Catch);
    }
    // An empty delayed call used as a timer: the step lasts as long as the strike, even without an
    // animation controller.
    return platform::Tweens::DelayedCall(*this, CatchStrikeDuration, [] {});
  });
  // Kept in a member because the steps run over later frames and OnDestroy has to be able to stop
  // them.
  catchSequence = std::make_unique<TweenSequenceExecutor>(std::move(steps), [this, done = std::move(doneAction)] {
    platform::GameObject* hit = hitFXObject.Get();
    if (hit != nullptr) {
      if (const platform::Transform* point = hitFXImpactPoint.Get()) hit->transform().SetPosition(point->position());
      PlayEffect(*hit);
    }
    Shot(SoundType::Whack);
    VLVibrate::Haptic(VlHapticTypes::HeavyImpact);
    // Released before the callback, so doneAction finds the player under the stick's control
    // again.
    isGameControlled = false;
    if (done) done();
  });
}

// Sends each item to the player after its own random delay, so that they do not arrive in one
// clump. Each credits its own worth when it lands.
void PlayerController::CollectMoneyItems(std::span<Item* const> moneyItems) {
  platform::Transform* chest = middleBodyPoint.Get();
  if (chest == nullptr) chest = &transform();
  for (Item* item : moneyItems) {
    if (item == nullptr) continue;
    const ItemMoveOption option{.Duration = CollectFlightDuration,
                                .Delay = platform::Random::Range(0.0f, CollectMaxDelay),
                                .Jump = true,
                                .JumpHeight = 0.0f,
                                .DestroyAfterMove = true};
    // Read before the flight, since the pool clears a bundle on landing.
    const int amount = PlayerControllerBundleValue(*item);
    item->MoveTo(*chest, option, [amount] { AddMoney(amount); });
  }
}

// Here the items are only for show: moneyAmount is credited once, VisualMoneyCreditDelay after the
// call, however many items fly. An empty list still pays.
void PlayerController::CollectVisualMoneyItems(std::span<Item* const> moneyItems, int moneyAmount) {
  platform::Transform* chest = middleBodyPoint.Get();
  if (chest == nullptr) chest = &transform();
  for (Item* item : moneyItems) {
    if (item == nullptr) continue;
    const ItemMoveOption option{.Duration = CollectFlightDuration,
                                .Delay = platform::Random::Range(0.0f, CollectMaxDelay),
                                .Jump = true,
                                .JumpHeight = 0.0f,
                                .DestroyAfterMove = true};
    item->MoveTo(*chest, option);
  }
  platform::Tweens::DelayedCall(
      *this, VisualMoneyCreditDelay, [moneyAmount] { AddMoney(moneyAmount); }, true);
}

// --- observation ---

platform::rx::Observable<ContainerState> PlayerController::HandStates() const {
  // Without a hand the callers get a default observable, so they can chain on it without a check
  // of their own.
  const ItemContainer* hand = itemContainer.Get();
  return hand != nullptr ? hand->ObservableState().Observe() : platform::rx::Observable<ContainerState>();
}

// Signals once, on the first state publication that finds the item in the hand. The state's value
// is ignored and the contents are asked instead. As the state replays, an item already held is
// reported on subscribing.
platform::rx::Observable<platform::rx::Unit> PlayerController::ObserveItemPickedUpFirstTime(::ItemType itemType) {
  const Ref<ItemContainer> hand = itemContainer;
  return HandStates()
      .Where([hand, itemType](const ContainerState&) {
        const ItemContainer* h = hand.Get();
        return h != nullptr && h->ContainsItem(itemType);
      })
      .First()
      .Select([](const ContainerState&) { return platform::rx::Unit{}; });
}

platform::rx::Observable<platform::rx::Unit> PlayerController::ObserveItemPickedUpAndDispensedFirstTime(
    ::ItemType itemType) {
  const Ref<ItemContainer> hand = itemContainer;
  // Not holding the item is also true before it was ever picked up, so states are skipped until
  // the pickup has been seen. Over the states empty, item held, item gone, only the third one
  // signals.
  return HandStates()
      .SkipUntil(ObserveItemPickedUpFirstTime(itemType))
      .Where([hand, itemType](const ContainerState&) {
        const ItemContainer* h = hand.Get();
        return h != nullptr && !h->ContainsItem(itemType);
      })
      .First()
      .Select([](const ContainerState&) { return platform::rx::Unit{}; });
}

// --- end ---

void PlayerController::OnDestroy() {
  std::vector<RegionEntry> regions = std::move(interactEventSubscriptions);
  interactEventSubscriptions.clear();
  // Subscriptions go before the routines are stopped; otherwise a container publishing during the
  // teardown could start a new exchange.
  for (RegionEntry& entry : regions) entry.subscriptions->Dispose();
  stateSubscription.Dispose();
  handStateSubscription.Dispose();
  // Completing the subject ends a fishing rule that still waits for the player to move.
  transitionToMoveFromIdleSubject.OnCompleted();
  if (catchSequence) catchSequence->Stop();
  platform::Tweens::KillOwnedBy(*this);
  StopAllRoutines();
  exchangingItemContainerLookup.clear();
}

void PlayerController::Describe(platform::Fields<PlayerController>& f) {
  // Of the fields listed, movementSpeed is assigned again in Awake from the player's config and
  // may then be replaced by ApplyUpgrades.
  f.Add("movementSpeedMultiplierBias", &PlayerController::movementSpeedMultiplierBias)
      .Add("movementSpeed", &PlayerController::movementSpeed)
      .Add("middleBodyPoint", &PlayerController::middleBodyPoint)
      .Add("bodyRoot", &PlayerController::bodyRoot)
      .Add("weaponRoot", &PlayerController::weaponRoot)
      .Add("fishingRodRoot", &PlayerController::fishingRodRoot)
      .Add("fishingHatRoot", &PlayerController::fishingHatRoot)
      .Add("itemContainer", &PlayerController::itemContainer)
      .Add("animationController", &PlayerController::animationController)
      .Add("poofFXObject", &PlayerController::poofFXObject)
      .Add("hitFXImpactPoint", &PlayerController::hitFXImpactPoint)
      .Add("hitFXObject", &PlayerController::hitFXObject);
}
