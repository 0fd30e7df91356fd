#pragma once

#include <cstdint>

namespace Tamberlin::Staff::Security {

enum class SecurityStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  CatchThief = 2,
};

}  // namespace Tamberlin::Staff::Security
