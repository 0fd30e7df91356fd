/*
 * Ties a fisher to its state machine, its fishing task and the pier it sits on. Engine callbacks
 * drive the machine, and the states call back here to get a task, walk and give the task up. The
 * site and the pier are derived from currentTask at each call, so both read as null once it is
 * reset.
 */
#include "agents/staff/fisher/FisherStaffController.h"

#include "agents/CharacterAnimationController.h"
#include "agents/IFishingSite.h"
#include "agents/staff/fisher/FisherStaffStateMachine.h"
#include "core/FishingTask.h"
#include "core/GameplayManager.h"
#include "core/IFishingTaskSite.h"
#include "data/StaffConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Staff::Fisher {

FisherStaffController::FisherStaffController()
    : stateMachine(std::make_unique<FisherStaffStateMachine>(*this, FisherStaffStateType::Idle)) {}

// Defined here because the header only forward-declares FisherStaffStateMachine, and unique_ptr
// needs the complete type to delete it.
FisherStaffController::~FisherStaffController() = default;

void FisherStaffController::Describe(platform::Fields<FisherStaffController>& f) {
  f.Base<StaffController>().Add("fishingRodRoot", &FisherStaffController::fishingRodRoot);
}

void FisherStaffController::Awake() {
  StaffController::Awake();
  config = dynamic_cast<const FisherStaffConfig*>(staffConfig);
  if (platform::GameObject* rod = fishingRodRoot.Get()) rod->SetActive(false);
  for (const FisherStaffStateType type : {FisherStaffStateType::Standby, FisherStaffStateType::Idle,
                                          FisherStaffStateType::MoveToFishingSite, FisherStaffStateType::Fishing}) {
    stateMachine->Prepare(type);
  }
}

void FisherStaffController::Start() { stateMachine->Start(); }

void FisherStaffController::Update() {
  StaffController::Update();
  stateMachine->Update();
}

void FisherStaffController::OnDestroy() {
  // The machine goes first: if FishingState's OnDestroy has already left the task, the call below
  // finds none and returns at once.
  stateMachine->Destroy();
  // A fisher gone mid-task never reached the state that gives the pier back.
  LeaveCurrentTask();
  StaffController::OnDestroy();
}

FisherStaffStateType FisherStaffController::CurrentStateType() const { return stateMachine->CurrentStateType(); }

void FisherStaffController::RequestStandbyState() {
  StaffController::RequestStandbyState();
  // Asks for Idle again so that its OnEnter sees the request. In other states the request waits
  // until they return to Idle, so a shift under way is finished first.
  if (stateMachine->CurrentState() != nullptr && CurrentStateType() == FisherStaffStateType::Idle)
    stateMachine->ChangeState(FisherStaffStateType::Idle);
}

void FisherStaffController::DoIdle() {
  StaffController::DoIdle();
  if (stateMachine->CurrentState() != nullptr) stateMachine->ChangeState(FisherStaffStateType::Idle);
}

void FisherStaffController::MoveToIdlePoint() {
  if (platform::Transform* post = IdleStopPoint()) {
    MoveToPointAndRotate(*post);
    return;
  }
  StaffController::MoveToIdlePoint();
}

bool FisherStaffController::GetNewTask() {
  GameplayManager* hub = GameplayManager::Instance();
  // Overwrites the held task without leaving it, so call this only when no task is held.
  currentTask = hub != nullptr ? hub->GetFishingTask() : nullptr;
  return currentTask != nullptr;
}

IFishingTaskSite* FisherStaffController::CurrentTaskSite() const {
  return currentTask ? currentTask->TargetFishingSite() : nullptr;
}

IFishingSite* FisherStaffController::CurrentFishingSite() const {
  // Null both without a site and for a site that is not an IFishingSite.
  return dynamic_cast<IFishingSite*>(CurrentTaskSite());
}

void FisherStaffController::LeaveCurrentTask() {
  if (!currentTask) return;
  // The pier is reached through currentTask, so it must be left before the reset.
  if (IFishingSite* pier = CurrentFishingSite()) pier->TryLeave(*this);
  currentTask->LeaveTask();
  currentTask.reset();
}

void FisherStaffController::ToggleFishingMode(bool on) {
  fishingMode = on;
  if (platform::GameObject* rod = fishingRodRoot.Get()) rod->SetActive(on);
  if (CharacterAnimationController* animation = AnimationController()) {
    animation->PlayAnimation(CharacterAnimationController::AnimationType::Idle);
    animation->IsExternallyControlled = on;
  }
}

void FisherStaffController::OnEnterFishingSite(IFishingSite& /*fishingSite*/, InteractRegion& /*interactRegion*/) {
  // The pier seated us by moving the transform; the agent follows, so it
  // does not pull the fisher back to where it stopped walking.
  if (platform::NavMeshAgent* navAgent = Agent()) navAgent->Warp(Transform().position());
}

}  // namespace Tamberlin::Staff::Fisher
