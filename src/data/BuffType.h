/*
 * Numbers the buff kinds and pairs each with its name. EnumEntries returns the table for the enum
 * type of its argument, so a new buff needs a row as well as an enumerator.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The timed boosts a player can take.
enum class BuffType : int32_t {
  VisitorPeakHour = 0,
  XIncome = 1,
  StaffSpeedup = 2,
};

inline constexpr platform::EnumEntry<BuffType> BuffTypeNames[] = {
    {BuffType::VisitorPeakHour, "VisitorPeakHour"},
    {BuffType::XIncome, "XIncome"},
    {BuffType::StaffSpeedup, "StaffSpeedup"},
};
constexpr std::span<const platform::EnumEntry<BuffType>> EnumEntries(BuffType) { return BuffTypeNames; }
