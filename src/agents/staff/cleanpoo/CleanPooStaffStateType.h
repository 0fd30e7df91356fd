#pragma once

#include <cstdint>

namespace Tamberlin::Staff::CleanPoo {

enum class CleanPooStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  MoveToZooSite = 2,
  CollectPoo = 3,
  DiscardHand = 4,
};

}  // namespace Tamberlin::Staff::CleanPoo
