/*
 * Defines the cleaner's state types and a table of their names, handed out as a span that carries
 * its own length.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Staff::CleanPoo {

// The values must run from 0 without gaps and DiscardHand must stay last, because the controller
// casts every int in that range to a state type.
enum class CleanPooStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  MoveToZooSite = 2,
  CollectPoo = 3,
  DiscardHand = 4,
};

inline constexpr platform::EnumEntry<CleanPooStaffStateType> CleanPooStaffStateTypeNames[] = {
    {CleanPooStaffStateType::Standby, "Standby"},
    {CleanPooStaffStateType::Idle, "Idle"},
    {CleanPooStaffStateType::MoveToZooSite, "MoveToZooSite"},
    {CleanPooStaffStateType::CollectPoo, "CollectPoo"},
    {CleanPooStaffStateType::DiscardHand, "DiscardHand"},
};
constexpr std::span<const platform::EnumEntry<CleanPooStaffStateType>> EnumEntries(CleanPooStaffStateType) {
  return CleanPooStaffStateTypeNames;
}

}  // namespace Tamberlin::Staff::CleanPoo
