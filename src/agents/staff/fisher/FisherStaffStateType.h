#pragma once

#include <cstdint>

namespace Tamberlin::Staff::Fisher {

enum class FisherStaffStateType : int32_t { Standby = 0, Idle = 1, MoveToFishingSite = 2, Fishing = 3 };

}  // namespace Tamberlin::Staff::Fisher
