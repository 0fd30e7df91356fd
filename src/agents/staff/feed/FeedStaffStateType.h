/*
 * Defines the feeder's state types and the names that go with them, which EnumEntries offers to
 * generic code by enum type.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

namespace Tamberlin::Staff::Feed {

// DiscardHand marks the end of the controller's prepare loop, so a type added after it would be
// left out of that loop.
enum class FeedStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  MoveToFoodStorage = 2,
  FetchFood = 3,
  MoveToZooSite = 4,
  LoadFood = 5,
  DiscardHand = 6,
};

// Each new type needs an entry here too, since nothing ties the table's length to the enum.
inline constexpr platform::EnumEntry<FeedStaffStateType> FeedStaffStateTypeNames[] = {
    {FeedStaffStateType::Standby, "Standby"},
    {FeedStaffStateType::Idle, "Idle"},
    {FeedStaffStateType::MoveToFoodStorage, "MoveToFoodStorage"},
    {FeedStaffStateType::FetchFood, "FetchFood"},
    {FeedStaffStateType::MoveToZooSite, "MoveToZooSite"},
    {FeedStaffStateType::LoadFood, "LoadFood"},
    {FeedStaffStateType::DiscardHand, "DiscardHand"},
};
constexpr std::span<const platform::EnumEntry<FeedStaffStateType>> EnumEntries(FeedStaffStateType) {
  return FeedStaffStateTypeNames;
}

}  // namespace Tamberlin::Staff::Feed
