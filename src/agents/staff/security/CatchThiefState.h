#pragma once

#include "agents/staff/security/SecurityStaffStateMachine.h"

class GameplayManager;

namespace Tamberlin::Staff::Security {

// Runs the active thief down: every half second it aims at where the thief
// will be 0.3 s later, so it cuts the corners a turning thief takes. Touching
// the thief catches it; once the thief is gone, back to Idle.
class CatchThiefState : public SecurityStaffStateMachine::StateBase {
 public:
  static constexpr float FollowThiefPathUpdateInterval = 0.5f;
  static constexpr float LookAhead = 0.3f;

  using StateBase::StateBase;
  SecurityStaffStateType StateType() const override { return SecurityStaffStateType::CatchThief; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

  int PathUpdates() const { return pathUpdates; }

 private:
  float followThiefPathUpdateTimer = 0.0f;
  int pathUpdates = 0;
};

}  // namespace Tamberlin::Staff::Security
