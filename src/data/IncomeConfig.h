#pragma once

#include "platform/core/Math.h"
#include "platform/data/Fields.h"

// Income paid for the time the game was closed.
struct OfflineIncomeConfig {
  // Seconds: the least absence that pays, and the absence at which the percentage peaks.
  platform::Vector2Int OfflineTimeMinMax{0, 0};
  // Fractions of the current money paid at the least and at the peak absence.
  platform::Vector2 IncomePercentMinMax{0.0f, 0.0f};

  static void Describe(platform::Fields<OfflineIncomeConfig>& f);
};

// Income collected for the time other zones stood idle.
struct IdleIncomeConfig {
  platform::Vector2Int IdleTimeMinMax{0, 0};    // seconds: the least that pays, and the cap
  platform::Vector2Int IdleIncomeMinMax{0, 0};  // money: clamp before the zone multiplier
  int BaseRewardAmount = 0;                     // money per second of idle time
  float staffCountPercentIncrease = 0.3f;       // added fraction per staff member
  float zooSiteCountPercentIncrease = 0.5f;     // added fraction per unlocked zoo site
  float AdjustCoefficient = 0.0f;               // overall factor

  static void Describe(platform::Fields<IdleIncomeConfig>& f);
};
