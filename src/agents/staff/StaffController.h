#pragma once

#include <memory>

#include "agents/CharacterAnimationController.h"
#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "util/VLBehaviour.h"

class ITrashBinSite;
class ItemContainer;
class NavAgentTracker;
class StaffConfig;
class StaffConfigGroup;
struct StaffUpgradeConfigEntry;
class UpgradeConfig;
namespace platform {
class NavMeshAgent;
template <class T>
class Fields;
}  // namespace platform
namespace Tamberlin::Data {
class StaffStateData;
}

namespace Tamberlin {
class CharacterAccessoriesController;
}

namespace Tamberlin::Staff {

class IStaffSite;

// What every staff member shares: its hands, its walk (to the shared idle
// points, its post or its standby point), the zone's upgrade levels, the
// standby protocol and the temporary-hire clock. Each kind adds its state
// machine, built with the initial state Idle and started on the first frame.
//
// On duty the component runs; off duty (after OnStandby) it is disabled at its
// standby point until DoIdle.
class StaffController : public VLBehaviour {
 public:
  using AnimationType = CharacterAnimationController::AnimationType;
  static constexpr float WalkingSpeedSquared = 0.001f;

  StaffController();
  ~StaffController() override;

  virtual ::StaffType Type() const = 0;

  // Right after the staff room made it.
  void Initialize(IStaffSite& staffSite, bool isTemporaryHired);

  // --- Standby and temporary hire ---

  // Off duty at the next idle moment; a kind busy with a task finishes it first.
  virtual void RequestStandbyState();
  // Back on duty.
  virtual void DoIdle();
  // The standby state arrived: off duty; a temporary hire says its time is over.
  virtual void OnStandby();
  void SetStandbyStopPoint(platform::Transform& point, bool alsoWarpToPoint);
  bool IsStandbyRequested = false;
  bool IsTemporaryHired = false;
  bool IsTemporaryHireSessionExpired = false;
  float TemporaryHireTimer = 0.0f;  // seconds left, never below 0
  float TemporaryHireDuration() const { return temporaryHireDuration; }
  // Raised when a temporary hire has gone off duty.
  platform::rx::Observable<platform::rx::Unit> TemporaryHireSessionEndObservable() const {
    return temporaryHireSessionEnd.Observe();
  }

  // --- Walking ---

  // Through the tracker when there is one (it also turns to the point's
  // facing), else straight to the point's position.
  void MoveToPointAndRotate(platform::Transform& point);
  // A random shared idle point, or the standby point in a zone without any.
  virtual void MoveToIdlePoint();
  bool IsDestinationReached() const;
  // Walks to the trash bin nearest to it; none when the zone has no bin.
  ITrashBinSite* MoveToTrashBinSite();
  // On the way's end, or held off it: staff who meet at one point (the bin,
  // the shelf they all fetch from) push each other round it for ever. Close
  // enough for a few seconds counts as there; `heldOff` is the caller's clock.
  bool IsAtSharedPoint(float& heldOff) const;
  static constexpr float SharedPointReach = 1.5f;
  static constexpr float SharedPointHeldOffSeconds = 3.0f;
  // Drops what the hands hold into the bin while it has room; true when the hands are empty after.
  bool DiscardHandInto(ITrashBinSite& trashBin);
  // Moves items of `kind` (Any: whatever it holds) from one container to the
  // other with the default flight while the source gives and the target has
  // room; how many moved.
  static int TransferItems(::ItemContainer& from, ::ItemContainer& to, ::ItemType kind);

  // --- Reads ---

  ::ItemContainer* ItemContainer() const;
  platform::NavMeshAgent* Agent() const;
  CharacterAnimationController* AnimationController() const { return animationController.Get(); }
  platform::Transform* StandbyStopPoint() const { return standbyStopPoint.Get(); }
  platform::Transform* IdleStopPoint() const { return idleStopPoint.Get(); }
  const StaffConfig* BaseConfig() const { return staffConfig; }
  Data::StaffStateData* StaffStateData() const { return staffStateData.get(); }
  // The hands' capacity and the walking speed the upgrade levels give now.
  int CurrentHandCapacity() const { return currentHandCapacity; }
  float CurrentMovementSpeed() const { return currentMovementSpeed; }
  bool IsOnDuty() const { return enabled(); }

  // The value of a table at a saved level: past the end reads the last
  // entry, below 0 the first; false for an empty table.
  static bool TryReadUpgradeValue(const UpgradeConfig& table, int level, float& value);

  static void Describe(platform::Fields<StaffController>& f);

  // Authored on the template.
  platform::Ref<::ItemContainer> itemContainer;
  platform::Ref<CharacterAnimationController> animationController;
  platform::Ref<CharacterAccessoriesController> accessoriesController;
  platform::Ref<NavAgentTracker> agentTracker;  // the object's own when unset
  bool addAgentTracker = true;                   // make one when the object has none
  float agentRadius = 0.35f;
  platform::Ref<platform::Transform> standbyStopPoint;
  platform::Ref<platform::Transform> idleStopPoint;  // the post of cashiers and fishers

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The base part of every frame; kinds run it before their state machine.
  void Update() override;
  // Reads the upgrade tables at the saved levels.
  virtual void OnStateDataChanged();
  void PlayAnimation(AnimationType type);

  const StaffConfigGroup* staffConfigGroup = nullptr;
  const StaffConfig* staffConfig = nullptr;
  std::shared_ptr<Data::StaffStateData> staffStateData;
  const StaffUpgradeConfigEntry* upgradeConfig = nullptr;
  platform::rx::Disposable stateSubscription;
  platform::rx::Disposable handsSubscription;
  platform::Ref<platform::NavMeshAgent> agent;
  float temporaryHireDuration = 0.0f;

 private:
  platform::rx::Subject<platform::rx::Unit> temporaryHireSessionEnd;
  bool walking = false;
  int currentHandCapacity = 0;
  float currentMovementSpeed = 0.0f;
};

}  // namespace Tamberlin::Staff
