/*
 * Declares the walking state between Idle's claim and CollectPoo; it adds no fields, since the
 * task and its site are reached through the controller.
 */
#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"

namespace Tamberlin::Staff::CleanPoo {

// Walks to the enclosure's poo collection point.
class MoveToZooSiteState : public CleanPooStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  CleanPooStaffStateType StateType() const override { return CleanPooStaffStateType::MoveToZooSite; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::CleanPoo
