/*
 * Defines the cashier's state types and pairs each with a text name, which generic code can read
 * as a span.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Staff::Cashier {

// CatchThief has no state: a cashier never chases.
enum class CashierStaffStateType : int32_t { Standby = 0, Idle = 1, CatchThief = 2 };

inline constexpr platform::EnumEntry<CashierStaffStateType> CashierStaffStateTypeNames[] = {
    {CashierStaffStateType::Standby, "Standby"},
    {CashierStaffStateType::Idle, "Idle"},
    {CashierStaffStateType::CatchThief, "CatchThief"},
};
// The argument's value is ignored; its type alone picks this overload among those for other enums.
constexpr std::span<const platform::EnumEntry<CashierStaffStateType>> EnumEntries(CashierStaffStateType) {
  return CashierStaffStateTypeNames;
}

}  // namespace Tamberlin::Staff::Cashier
