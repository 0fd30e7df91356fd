/*
 * Owns the cleaner's state machine and its share in the current task, and gives the states the
 * calls they work through. Awake builds the machine, Start sets it going, and Update runs the base
 * controller and then the machine. A state takes a task with GetNewTask, walks to its site with
 * MoveToZooSite and gives it up with LeaveCurrentTask.
 */
#include "agents/staff/cleanpoo/CleanPooStaffController.h"

#include "core/CleanPooTask.h"
#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/StaffConfig.h"
#include "platform/data/Fields.h"

namespace Tamberlin::Staff::CleanPoo {

CleanPooStaffController::CleanPooStaffController() = default;
CleanPooStaffController::~CleanPooStaffController() = default;

void CleanPooStaffController::Describe(platform::Fields<CleanPooStaffController>& f) { f.Base<StaffController>(); }

void CleanPooStaffController::Awake() {
  StaffController::Awake();
  // Gives null when staffConfig is of another type, so users of Config() must test it, as
  // IdleState does.
  config = dynamic_cast<const CleanPooStaffConfig*>(staffConfig);
  stateMachine = std::make_unique<CleanPooStaffStateMachine>(*this, CleanPooStaffStateType::Idle);
  // Made now, so no state change allocates mid-game.
  for (int type = 0; type <= static_cast<int>(CleanPooStaffStateType::DiscardHand); ++type)
    stateMachine->Prepare(static_cast<CleanPooStaffStateType>(type));
}

void CleanPooStaffController::Start() { stateMachine->Start(); }

void CleanPooStaffController::Update() {
  StaffController::Update();
  stateMachine->Update();
}

void CleanPooStaffController::OnDestroy() {
  // The machine goes before the task and the base controller, because its states reach both
  // through this object. It is still empty if Awake has not run.
  if (stateMachine) stateMachine->Destroy();
  LeaveCurrentTask();
  StaffController::OnDestroy();
}

// Before Awake there is no machine, so this reports Idle, the type it is built to start in.
CleanPooStaffStateType CleanPooStaffController::CurrentStateType() const {
  return stateMachine ? stateMachine->CurrentStateType() : CleanPooStaffStateType::Idle;
}

bool CleanPooStaffController::GetNewTask() {
  GameplayManager* hub = GameplayManager::Instance();
  // With no hub or no work the field becomes null, which the other methods read as having no task.
  currentTask = hub != nullptr ? hub->GetCleanPooTask() : nullptr;
  return currentTask != nullptr;
}

// The reset makes a second call do nothing, so OnDestroy can call this whether or not a state has
// already left the task.
void CleanPooStaffController::LeaveCurrentTask() {
  if (currentTask) currentTask->LeaveTask();
  currentTask.reset();
}

void CleanPooStaffController::MoveToZooSite() {
  // The task, its site or the collect point may each be missing; then no move is ordered.
  IZooSite* site = currentTask ? currentTask->TargetZooSite() : nullptr;
  if (platform::Transform* point = site != nullptr ? site->PooCollectPoint() : nullptr) MoveToPointAndRotate(*point);
}

// Uses a change from Idle to Idle: IdleState reads IsStandbyRequested only in OnEnter, so this
// relies on ChangeState entering the current state anew.
void CleanPooStaffController::RequestStandbyState() {
  StaffController::RequestStandbyState();
  // An idle cleaner sees the request at once; a busy one when it is back.
  if (stateMachine && stateMachine->CurrentState() != nullptr &&
      stateMachine->CurrentStateType() == CleanPooStaffStateType::Idle)
    stateMachine->ChangeState(CleanPooStaffStateType::Idle);
}

void CleanPooStaffController::DoIdle() {
  StaffController::DoIdle();
  // Before its first frame the machine starts in Idle by itself.
  if (stateMachine && stateMachine->CurrentState() != nullptr) stateMachine->ChangeState(CleanPooStaffStateType::Idle);
}

}  // namespace Tamberlin::Staff::CleanPoo
