/*
 * Sends the cashier to its idle point and collects money on a countdown, unless standby was
 * requested, when entry hands over to Standby at once.
 */
#include "agents/staff/cashier/IdleState.h"

#include "platform/core/Time.h"

namespace Tamberlin::Staff::Cashier {

void IdleState::OnEnter() {
  if (Context().IsStandbyRequested) {
    ChangeState(CashierStaffStateType::Standby);
    return;
  }
  Context().MoveToIdlePoint();
  collectMoneyTimer = FirstSweepDelay;
}

void IdleState::Update() {
  collectMoneyTimer -= platform::Time::deltaTime();
  if (collectMoneyTimer > 0.0f) return;
  // Restarts from the full interval: a timer that ended at -0.1 does not shorten the next wait.
  collectMoneyTimer = Context().CollectionMoneyInterval();
  Context().CollectMoney();
}

}  // namespace Tamberlin::Staff::Cashier
