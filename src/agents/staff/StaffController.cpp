/*
 * Gives staff of any kind their body, upgrades and duty cycle. Awake finds or creates the
 * navigation parts and looks up the kind's record; Initialize then places the staff member, picks
 * the zone's upgrade tables and subscribes to the hands and the saved state. From there, changes
 * of saved state flow through OnStateDataChanged into carrying capacity and walking speed, while
 * Update drives the walk animation and the hire clock. RequestStandbyState only raises a flag,
 * OnStandby disables the component, and DoIdle lowers the flag and enables it again.
 */
#include "agents/staff/StaffController.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "agents/CharacterAccessoriesController.h"
#include "agents/NavAgentTracker.h"
#include "agents/NavAgentUtils.h"
#include "agents/staff/IStaffSite.h"
#include "core/GameplayManager.h"
#include "core/ITrashBinSite.h"
#include "data/ItemCatalog.h"
#include "data/ItemConfigGroup.h"
#include "items/Item.h"
#include "data/AgentStateData.h"
#include "data/StaffConfig.h"
#include "data/StaffConfigGroup.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Staff {

StaffController::StaffController() = default;
StaffController::~StaffController() = default;

void StaffController::Describe(platform::Fields<StaffController>& f) {
  f.Add("itemContainer", &StaffController::itemContainer)
      .Add("animationController", &StaffController::animationController)
      .Add("accessoriesController", &StaffController::accessoriesController)
      .Add("agentTracker", &StaffController::agentTracker)
      .Add("addAgentTracker", &StaffController::addAgentTracker)
      .Add("agentRadius", &StaffController::agentRadius)
      .Add("standbyStopPoint", &StaffController::standbyStopPoint)
      .Add("idleStopPoint", &StaffController::idleStopPoint);
}

::ItemContainer* StaffController::ItemContainer() const { return itemContainer.Get(); }

platform::NavMeshAgent* StaffController::Agent() const { return agent.Get(); }

bool StaffController::TryReadUpgradeValue(const UpgradeConfig& table, int level, float& value) {
  const int count = table.EntryCount();
  // This must come before the clamp, whose upper bound would be -1 for an empty table, and
  // std::clamp needs low <= high. With 5 entries, level 7 reads entry 4 and level -1 reads entry
  // 0.
  if (count <= 0) return false;
  // A save made with longer tables keeps its last level.
  value = table.FloatValueAtLevel(std::clamp(level, 0, count - 1));
  return true;
}

void StaffController::Awake() {
  agent = GetComponent<platform::NavMeshAgent>();
  if (agent.Get() == nullptr) {
    // These settings go only to an agent made here; one already on the object keeps its own.
    auto& created = gameObject().AddComponent<platform::NavMeshAgent>();
    created.SetRadius(agentRadius);
    created.SetStoppingDistance(0.1f);
    created.SetAcceleration(20.0f);
    created.SetAngularSpeed(720.0f);
    agent = &created;
  }
  // An assigned tracker wins, then one on the object, then a new one if addAgentTracker allows it.
  // With none at all, MoveToPointAndRotate uses the agent directly.
  if (agentTracker.Get() == nullptr) agentTracker = GetComponent<NavAgentTracker>();
  if (agentTracker.Get() == nullptr && addAgentTracker) agentTracker = &gameObject().AddComponent<NavAgentTracker>();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    staffConfigGroup = &hub->Config().Staff;
    staffConfig = staffConfigGroup->GetItem(Type());
  }
  // A missing record is logged but does not stop the staff member, so staffConfig can stay null
  // and readers have to check it.
  if (staffConfig == nullptr) {
    platform::Log::Error("the staff member '" + gameObject().Name() + "' has no record of its kind " +
                         std::string(platform::EnumName(Type())) + " (Staff.json staffConfigs)");
  }
}

void StaffController::Initialize(IStaffSite& staffSite, bool isTemporaryHired) {
  IsTemporaryHired = isTemporaryHired;
  // Points set on the template win; the spawn point only fills the gaps.
  if (standbyStopPoint.Get() == nullptr) standbyStopPoint = &staffSite.SpawnPoint();
  if (idleStopPoint.Get() == nullptr) idleStopPoint = &staffSite.SpawnPoint();
  if (platform::Transform* standby = standbyStopPoint.Get()) {
    // The agent and the transform are both moved: the transform calls also place staff without an
    // agent, and they alone set the facing.
    if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->Warp(standby->position());
    Transform().SetPosition(standby->position());
    Transform().SetRotation(standby->rotation());
  }

  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) {
    const int zone = hub->ZoneID();
    const auto& tables = hub->Config().Staff.UpgradeConfigsByZone;
    // A zone outside the tables leaves upgradeConfig null, and OnStateDataChanged then returns
    // before touching capacity or speed.
    if (zone >= 0 && zone < static_cast<int>(tables.size())) {
      upgradeConfig = &tables[static_cast<size_t>(zone)];
    } else {
      platform::Log::Error("Staff.json UpgradeConfigsByZone has no tables for zone " + std::to_string(zone));
    }
    auto loaded = hub->Data().LoadStaffStateData(Type(), zone);
    // A record that comes with the saved state replaces the one found in Awake; without one, the
    // earlier record stays.
    if (loaded.config != nullptr) staffConfig = loaded.config;
    staffStateData = loaded.state;
  }

  if (::ItemContainer* hands = itemContainer.Get()) {
    hands->Initialize(ContainerType::Both, ItemType::Any);
    // The handler captures this, so the subscription is kept in a member and disposed in
    // OnDestroy.
    handsSubscription = hands->ObservableState().Observe().Subscribe([this](ItemContainer::ContainerState state) {
      if (CharacterAnimationController* animation = animationController.Get())
        animation->SetCarryState(state != ItemContainer::ContainerState::Empty);
    });
  }
  // Subscribing comes after upgradeConfig and staffStateData are set, because the handler does
  // nothing without both.
  if (staffStateData) {
    stateSubscription = staffStateData->ObservableState().Subscribe([this] { OnStateDataChanged(); });
  }

  // A temporary hire begins with its session already expired, so Update leaves the clock alone
  // until the flag is cleared. A negative duration from the site counts as 0.
  if (IsTemporaryHired) {
    temporaryHireDuration = static_cast<float>(std::max(staffSite.StaffTempHireDuration(), 0));
    IsTemporaryHireSessionExpired = true;
    TemporaryHireTimer = 0.0f;
    RequestStandbyState();
  }
}

void StaffController::OnStateDataChanged() {
  if (upgradeConfig == nullptr || !staffStateData) return;
  if (const auto& state = staffStateData->HandCapacityUpgradeState) {
    float capacity = 0.0f;
    if (TryReadUpgradeValue(upgradeConfig->HandCapacityUpgradeConfig, state->CurrentUpgradeLevel, capacity)) {
      // The cast drops the fraction, so a table value of 3.9 gives a capacity of 3.
      currentHandCapacity = static_cast<int>(capacity);
      if (::ItemContainer* hands = itemContainer.Get()) hands->SetCapacity(currentHandCapacity, true);
    }
  }
  if (const auto& state = staffStateData->MovementSpeedUpgradeState) {
    GameplayManager* hub = GameplayManager::Instance();
    // The buff is read only when this method runs, so a change of the buff reaches the walking
    // speed at the next run. Both speed tables are read at the same saved level.
    const bool buffed = hub != nullptr && hub->BuffStaffSpeedupState;
    // A zone without a buffed table keeps its plain speeds during the buff.
    const bool useBuffed = buffed && upgradeConfig->BuffedMovementSpeedUpgradeConfig.EntryCount() > 0;
    const FloatUpgradeConfig& table =
        useBuffed ? upgradeConfig->BuffedMovementSpeedUpgradeConfig : upgradeConfig->MovementSpeedUpgradeConfig;
    float speed = 0.0f;
    if (TryReadUpgradeValue(table, state->CurrentUpgradeLevel, speed)) {
      currentMovementSpeed = speed;
      if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->SetSpeed(speed);
    }
  }
}

void StaffController::Update() {
  if (platform::NavMeshAgent* navAgent = agent.Get()) {
    const platform::Vector3 velocity = navAgent->velocity();
    // Comparing squares saves a root. The threshold 0.001 is a speed of about 0.032: at 0.03 the
    // square is 0.0009 and counts as standing, at 0.04 it is 0.0016 and counts as walking.
    const bool moving = glm::dot(velocity, velocity) > WalkingSpeedSquared;
    if (moving != walking) {
      walking = moving;
      if (CharacterAnimationController* animation = animationController.Get()) animation->SetWalking(moving);
    }
  }
  if (IsTemporaryHired && !IsTemporaryHireSessionExpired) {
    TemporaryHireTimer -= platform::Time::deltaTime();
    if (TemporaryHireTimer <= 0.0f) {
      TemporaryHireTimer = 0.0f;
      // Raising the flag closes the outer condition, so one session asks for standby once. The
      // call is virtual and reaches the kind's own override.
      IsTemporaryHireSessionExpired = true;
      RequestStandbyState();
    }
  }
}

void StaffController::OnDestroy() {
  // Both handlers hold a pointer to this object and must be gone before it is; completing the
  // subject tells listeners that no more session ends will come.
  stateSubscription.Dispose();
  handsSubscription.Dispose();
  temporaryHireSessionEnd.OnCompleted();
}

void StaffController::RequestStandbyState() { IsStandbyRequested = true; }

void StaffController::DoIdle() {
  // OnStandby leaves the request flag as it is, so it is taken back here.
  IsStandbyRequested = false;
  SetEnabled(true);
}

void StaffController::OnStandby() {
  SetEnabled(false);
  // Once disabled, Update no longer notices that the walk has stopped, so the flag and the
  // animation are reset by hand.
  walking = false;
  if (CharacterAnimationController* animation = animationController.Get()) animation->SetWalking(false);
  PlayAnimation(AnimationType::Idle);
  // Raised last, when IsOnDuty is already false. Every standby of a temporary hire raises it,
  // including the one Initialize asks for.
  if (IsTemporaryHired) temporaryHireSessionEnd.OnNext();
}

void StaffController::SetStandbyStopPoint(platform::Transform& point, bool alsoWarpToPoint) {
  standbyStopPoint = &point;
  if (!alsoWarpToPoint) return;
  if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->Warp(point.position());
  Transform().SetPosition(point.position());
  Transform().SetRotation(point.rotation());
}

void StaffController::MoveToPointAndRotate(platform::Transform& point) {
  if (NavAgentTracker* tracker = agentTracker.Get()) {
    tracker->SetDestination(point);
    return;
  }
  if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->SetDestination(point.position());
}

void StaffController::MoveToIdlePoint() {
  GameplayManager* hub = GameplayManager::Instance();
  platform::Vector3 point{};
  if (hub != nullptr && hub->GetRandomAgentIdlePoint(point)) {
    if (platform::NavMeshAgent* navAgent = agent.Get()) navAgent->SetDestination(point);
    return;
  }
  if (platform::Transform* standby = standbyStopPoint.Get()) MoveToPointAndRotate(*standby);
}

// Without an agent this stays false.
bool StaffController::IsDestinationReached() const {
  const platform::NavMeshAgent* navAgent = agent.Get();
  return navAgent != nullptr && NavAgentUtils::IsDestinationReached(*navAgent);
}

ITrashBinSite* StaffController::MoveToTrashBinSite() {
  GameplayManager* hub = GameplayManager::Instance();
  ITrashBinSite* bin = hub != nullptr ? hub->GetClosestTrashBinSite(Transform().position()) : nullptr;
  if (bin != nullptr) MoveToPointAndRotate(bin->AgentStopPoint());
  return bin;
}

// Call it once per frame, since each call can add a frame's time to heldOff. Arriving does not
// reset heldOff, so the caller zeroes it before the next walk.
bool StaffController::IsAtSharedPoint(float& heldOff) const {
  if (IsDestinationReached()) return true;
  const platform::NavMeshAgent* navAgent = agent.Get();
  if (navAgent == nullptr || navAgent->pathPending()) return false;
  const platform::Vector3 offset = navAgent->destination() - Transform().position();
  // Height is ignored. An offset of x 1.2 and z 0.8 gives 2.08, within 2.25; x 1.2 and z 1.0 gives
  // 2.44 and is too far. One frame out of reach starts the three seconds again.
  const bool close = offset.x * offset.x + offset.z * offset.z <= SharedPointReach * SharedPointReach;
  heldOff = close ? heldOff + platform::Time::deltaTime() : 0.0f;
  return heldOff >= SharedPointHeldOffSeconds;
}

bool StaffController::DiscardHandInto(ITrashBinSite& trashBin) {
  ::ItemContainer* hands = itemContainer.Get();
  // No hands means nothing to drop, so the caller is not kept waiting at the bin. Items a full bin
  // could not take stay in the hands and give false.
  if (hands == nullptr) return true;
  if (::ItemContainer* bin = trashBin.TrashContainer()) TransferItems(*hands, *bin, ItemType::Any);
  return hands->IsEmpty();
}

// Units move one at a time, removed first and then added. With 5 in the source and room for 3, it
// returns 3 and leaves 2.
int StaffController::TransferItems(::ItemContainer& from, ::ItemContainer& to, ::ItemType kind) {
  int moved = 0;
  // Only a specific kind can be checked up front; with Any, a refusal shows at AddItem.
  if (kind != ItemType::Any && !to.CanAddItem(kind)) return 0;
  while (!to.IsFull()) {
    Item* item = nullptr;
    const bool removed = kind == ItemType::Any ? from.RemoveItem(item) : from.RemoveItem(kind, item);
    if (!removed) break;
    if (item == nullptr) {
      // A counted-only unit of a compact pile gets its object now.
      const ItemConfig* record = ItemCatalog::Find(from.ItemType());
      platform::GameObject* made =
          record != nullptr ? platform::Instantiate(record->ObjectPrefab, from.transform().position(),
                                                    from.transform().rotation())
                            : nullptr;
      item = made != nullptr ? made->GetComponent<Item>() : nullptr;
      if (item == nullptr) {
        if (made != nullptr) platform::Destroy(*made);
        // The unit has already left the source, so skipping it still brings the loop closer to its
        // end; it is not counted as moved.
        continue;
      }
    }
    if (!to.AddItem(item)) {
      // Refused after all: back where it came from rather than float free.
      from.AddItem(item, ItemMoveOption::Snap);
      // Going on would take from the same source and could meet the same refusal without end.
      break;
    }
    ++moved;
  }
  return moved;
}

void StaffController::PlayAnimation(AnimationType type) {
  if (CharacterAnimationController* animation = animationController.Get()) animation->PlayAnimation(type);
}

}  // namespace Tamberlin::Staff
