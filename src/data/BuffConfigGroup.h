#pragma once

#include <string>
#include <vector>

#include "data/BuffType.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

struct BuffConfig {
  BuffType Type = BuffType::VisitorPeakHour;
  std::string Icon;
  int RequiredUnlockProgressLevel = 0;  // not offered below this level
  float SpawnProbability = 0.0f;        // relative weight when a buff is drawn
  float ExpireDuration = 60.0f;         // seconds an offered buff waits to be taken
  float Duration = 30.0f;               // seconds a taken buff lasts

  static void Describe(platform::Fields<BuffConfig>& f);
};

class BuffConfigGroup {
 public:
  std::vector<BuffConfig> BuffConfigs;
  int BuffSpawnProgressLevel = 0;                              // buffs are offered from this level
  float BuffSpawnInterval = 0.0f;                              // seconds between offers
  platform::Vector2 VisitorSpawnDurationMinMax{20.0f, 25.0f};  // visitor spawn period during the peak hour
  float IncomeMultiplier = 1.5f;                               // checkout money factor while the income buff is active

  // The first record of `type`, or none.
  const BuffConfig* GetItem(BuffType type) const {
    for (const BuffConfig& c : BuffConfigs) {
      if (c.Type == type) return &c;
    }
    return nullptr;
  }

  static void Describe(platform::Fields<BuffConfigGroup>& f);
};
