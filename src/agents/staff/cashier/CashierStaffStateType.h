#pragma once

#include <cstdint>

namespace Tamberlin::Staff::Cashier {

// CatchThief has no state: a cashier never chases.
enum class CashierStaffStateType : int32_t { Standby = 0, Idle = 1, CatchThief = 2 };

}  // namespace Tamberlin::Staff::Cashier
