#pragma once

#include "agents/staff/fisher/FisherStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Fisher {

// Sits on the pier until its basket has stayed full for a moment; a basket
// emptied again within that moment keeps the shift going.
class FishingState : public FisherStateBase {
 public:
  static constexpr float FullBasketSettleTime = 1.5f;

  explicit FishingState(FisherMachineBase& machine) : FisherStateBase(machine) {}

  FisherStaffStateType StateType() const override { return FisherStaffStateType::Fishing; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override { fishContainerStateSubscription.Dispose(); }
  void OnDestroy() override;

 private:
  platform::rx::Disposable fishContainerStateSubscription;
  // The basket's last published state and for how long it has stood: a
  // clock of its own rather than an operator chain built on every shift.
  bool basketFull = false;
  float basketStateAge = 0.0f;
};

}  // namespace Tamberlin::Staff::Fisher
