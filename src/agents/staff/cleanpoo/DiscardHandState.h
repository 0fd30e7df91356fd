#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"
#include "platform/core/InterfaceRef.h"

class ITrashBinSite;

namespace Tamberlin::Staff::CleanPoo {

// Takes the poo to the nearest trash bin. Without a bin it waits and looks
// again on a timer, so it never bounces between states within a frame.
class DiscardHandState : public CleanPooStaffStateMachine::StateBase {
 public:
  static constexpr float BinRetryInterval = 1.0f;  // seconds between looks for a bin
  using StateBase::StateBase;
  CleanPooStaffStateType StateType() const override { return CleanPooStaffStateType::DiscardHand; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void FindBin();
  platform::InterfaceRef<ITrashBinSite> trashBinSite;
  float retryTimer = 0.0f;
  float heldOff = 0.0f;
};

}  // namespace Tamberlin::Staff::CleanPoo
