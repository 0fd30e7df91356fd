/*
 * Numbers the guard's states and pairs each with its name for lookup by type.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Staff::Security {

enum class SecurityStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  CatchThief = 2,
};

// A new state needs its own row here.
inline constexpr platform::EnumEntry<SecurityStaffStateType> SecurityStaffStateTypeNames[] = {
    {SecurityStaffStateType::Standby, "Standby"},
    {SecurityStaffStateType::Idle, "Idle"},
    {SecurityStaffStateType::CatchThief, "CatchThief"},
};
// The argument is never read; its type alone picks this overload.
constexpr std::span<const platform::EnumEntry<SecurityStaffStateType>> EnumEntries(SecurityStaffStateType) {
  return SecurityStaffStateTypeNames;
}

}  // namespace Tamberlin::Staff::Security
