/*
 * Lists the fisher's states and pairs each value with its text for lookup by name.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Staff::Fisher {

enum class FisherStaffStateType : int32_t { Standby = 0, Idle = 1, MoveToFishingSite = 2, Fishing = 3 };

// Keep one entry per enumerator, or the value has no name here.
inline constexpr platform::EnumEntry<FisherStaffStateType> FisherStaffStateTypeNames[] = {
    {FisherStaffStateType::Standby, "Standby"},
    {FisherStaffStateType::Idle, "Idle"},
    {FisherStaffStateType::MoveToFishingSite, "MoveToFishingSite"},
    {FisherStaffStateType::Fishing, "Fishing"},
};
// The argument's value is ignored; its type selects the overload.
constexpr std::span<const platform::EnumEntry<FisherStaffStateType>> EnumEntries(FisherStaffStateType) {
  return FisherStaffStateTypeNames;
}

}  // namespace Tamberlin::Staff::Fisher
