#pragma once

#include <cstdint>

namespace Tamberlin::Staff::Feed {

enum class FeedStaffStateType : int32_t {
  Standby = 0,
  Idle = 1,
  MoveToFoodStorage = 2,
  FetchFood = 3,
  MoveToZooSite = 4,
  LoadFood = 5,
  DiscardHand = 6,
};

}  // namespace Tamberlin::Staff::Feed
