/*
 * Moves the cleaner between idle points while it listens for work. Entry either hands over to
 * Standby or subscribes to the hub's signal; the signal and a direct call both run CheckTask,
 * which claims a task and starts the walk to the site. The subscription's callback captures this
 * state, so it is disposed when the state is left or destroyed.
 */
#include "agents/staff/cleanpoo/IdleState.h"

#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "core/CleanPooTask.h"
#include "core/GameplayManager.h"
#include "data/StaffConfig.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::CleanPoo {

void IdleState::OnEnter() {
  CleanPooStaffController& cleaner = Context();
  if (cleaner.IsStandbyRequested) {
    ChangeState(CleanPooStaffStateType::Standby);
    return;
  }
  cleaner.MoveToIdlePoint();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    cleanPooStaffNeededSubscription = hub->CleanPooStaffNeededObservable().Subscribe([this] { CheckTask(); });
  }
  idlePointStayTimer = cleaner.Config() != nullptr ? cleaner.Config()->IdlePointStayDuration : 0.0f;
  // Looks at once, since poo may have been waiting before the subscription. It comes last because
  // finding a task changes the state.
  CheckTask();
}

void IdleState::CheckTask() {
  CleanPooStaffController& cleaner = Context();
  // A signal may arrive while this state is on its way out.
  if (Machine().CurrentState() != this) return;
  if (!cleaner.GetNewTask()) return;
  // Claimed before any other query runs, so no other cleaner gets the enclosure.
  cleaner.CurrentTask()->ClaimTask();
  ChangeState(CleanPooStaffStateType::MoveToZooSite);
}

void IdleState::Update() {
  CleanPooStaffController& cleaner = Context();
  // Tested before the countdown, so the move comes one frame after the timer runs out: 0.01 left
  // minus a 0.02 frame gives -0.01, and the next Update moves.
  if (idlePointStayTimer <= 0.0f) {
    cleaner.MoveToIdlePoint();
    idlePointStayTimer = cleaner.Config() != nullptr ? cleaner.Config()->IdlePointStayDuration : 0.0f;
    return;
  }
  idlePointStayTimer -= platform::Time::deltaTime();
}

void IdleState::OnExit() { cleanPooStaffNeededSubscription.Dispose(); }

void IdleState::OnDestroy() { cleanPooStaffNeededSubscription.Dispose(); }

}  // namespace Tamberlin::Staff::CleanPoo
