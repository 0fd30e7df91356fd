/*
 * Chases the active thief by renewing the nav agent's destination at intervals. The thief is
 * fetched from the hub on each frame instead of being stored, so its disappearance is noticed at
 * the next Update.
 */
#include "agents/staff/security/CatchThiefState.h"

#include "agents/staff/security/SecurityStaffController.h"
#include "agents/thief/ThiefController.h"
#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Staff::Security {

namespace {
ThiefController* CatchThiefStateActiveThief() {
  const GameplayManager* hub = GameplayManager::Instance();
  platform::GameObject* thief = hub != nullptr ? hub->CurrentActiveThief() : nullptr;
  return thief != nullptr ? thief->GetComponent<ThiefController>() : nullptr;
}
}  // namespace

void CatchThiefState::OnEnter() {
  if (CatchThiefStateActiveThief() == nullptr) {
    ChangeState(SecurityStaffStateType::Idle);
    return;
  }
  followThiefPathUpdateTimer = 0.0f;
  Context().ToggleFollowingThief(true);
}

void CatchThiefState::Update() {
  SecurityStaffController& guard = Context();
  const ThiefController* thief = CatchThiefStateActiveThief();
  if (thief == nullptr) {
    ChangeState(SecurityStaffStateType::Idle);
    return;
  }
  // The controller clears this flag on a standby request or when the catch animation starts; the
  // state then stays current without steering until the thief is gone.
  if (!guard.IsFollowingThief) return;
  followThiefPathUpdateTimer -= platform::Time::deltaTime();
  if (followThiefPathUpdateTimer > 0.0f) return;
  // Overshoot is dropped: with 0.2 s frames the timer runs 0.3, 0.1, -0.1, so the path is renewed
  // after 0.6 s.
  followThiefPathUpdateTimer = FollowThiefPathUpdateInterval;
  if (platform::NavMeshAgent* agent = guard.Agent()) {
    agent->SetStopped(false);
    agent->SetDestination(thief->SampleFuturePosition(LookAhead));
    ++pathUpdates;
  }
}

void CatchThiefState::OnExit() { Context().ToggleFollowingThief(false); }

void CatchThiefState::OnDestroy() {}

}  // namespace Tamberlin::Staff::Security
