#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"

namespace Tamberlin::Staff::CleanPoo {

// Picks up what poo is left and leaves the task, all on entry.
class CollectPooState : public CleanPooStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  CleanPooStaffStateType StateType() const override { return CleanPooStaffStateType::CollectPoo; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::CleanPoo
