/*
 * Carries what the feeder's states share: the current task, the config and the moves to the food
 * source and the enclosure. The states decide when to act, and this class turns the task into a
 * destination. Awake must come before Start and Update, which use the state machine without
 * testing it.
 */
#include "agents/staff/feed/FeedStaffController.h"

#include "core/FeedTask.h"
#include "core/GameplayManager.h"
#include "core/IItemSource.h"
#include "core/IZooSite.h"
#include "data/StaffConfig.h"
#include "platform/data/Fields.h"

namespace Tamberlin::Staff::Feed {

FeedStaffController::FeedStaffController() = default;
FeedStaffController::~FeedStaffController() = default;

void FeedStaffController::Describe(platform::Fields<FeedStaffController>& f) { f.Base<StaffController>(); }

void FeedStaffController::Awake() {
  StaffController::Awake();
  // A config of another type becomes null here, and FetchFoodState then waits 0 seconds.
  config = dynamic_cast<const FeedStaffConfig*>(staffConfig);
  stateMachine = std::make_unique<FeedStaffStateMachine>(*this, FeedStaffStateType::Idle);
  // Made now, so no state change allocates mid-game.
  for (int type = 0; type <= static_cast<int>(FeedStaffStateType::DiscardHand); ++type)
    stateMachine->Prepare(static_cast<FeedStaffStateType>(type));
}

void FeedStaffController::Start() { stateMachine->Start(); }

void FeedStaffController::Update() {
  StaffController::Update();
  stateMachine->Update();
}

void FeedStaffController::OnDestroy() {
  // States are torn down while the task and the base controller still exist; after that the task
  // is left, so its site does not stay marked.
  if (stateMachine) stateMachine->Destroy();
  LeaveCurrentTask();
  StaffController::OnDestroy();
}

// Callers may ask before Awake; they get Idle, the machine's initial type.
FeedStaffStateType FeedStaffController::CurrentStateType() const {
  return stateMachine ? stateMachine->CurrentStateType() : FeedStaffStateType::Idle;
}

bool FeedStaffController::GetNewTask() {
  GameplayManager* hub = GameplayManager::Instance();
  // The answer replaces the old pointer even when it is null, so a false result also means that
  // CurrentTask() is null.
  currentTask = hub != nullptr ? hub->GetFeedTask() : nullptr;
  return currentTask != nullptr;
}

void FeedStaffController::LeaveCurrentTask() {
  // LeaveTask needs the task, so it runs before the pointer is dropped; without a task the whole
  // call does nothing.
  if (currentTask) currentTask->LeaveTask();
  currentTask.reset();
}

void FeedStaffController::MoveToFoodStorageSite() {
  // Follows task, source and fetch point in turn, and a gap in that chain means no move is
  // ordered.
  IItemSource* source = currentTask ? currentTask->FoodSource() : nullptr;
  if (platform::Transform* point = source != nullptr ? source->FetchItemPoint() : nullptr) MoveToPointAndRotate(*point);
}

void FeedStaffController::MoveToZooSite() {
  // Heads for the food load point of the task's site, so the same task must be kept from the fetch
  // until the loading.
  IZooSite* site = currentTask ? currentTask->TargetZooSite() : nullptr;
  if (platform::Transform* point = site != nullptr ? site->FoodLoadPoint() : nullptr) MoveToPointAndRotate(*point);
}

// Entering Idle again is what gets the request noticed, as IdleState tests it only on entry.
// There, food in the hands comes first: a loaded feeder goes to DiscardHand before Standby.
void FeedStaffController::RequestStandbyState() {
  StaffController::RequestStandbyState();
  // An idle feeder sees the request at once; a busy one when it is back.
  if (stateMachine && stateMachine->CurrentState() != nullptr &&
      stateMachine->CurrentStateType() == FeedStaffStateType::Idle)
    stateMachine->ChangeState(FeedStaffStateType::Idle);
}

// Food still in the hands is not lost track of, because IdleState's entry sends a loaded feeder to
// DiscardHand.
void FeedStaffController::DoIdle() {
  StaffController::DoIdle();
  // Before its first frame the machine starts in Idle by itself.
  if (stateMachine && stateMachine->CurrentState() != nullptr) stateMachine->ChangeState(FeedStaffStateType::Idle);
}

}  // namespace Tamberlin::Staff::Feed
