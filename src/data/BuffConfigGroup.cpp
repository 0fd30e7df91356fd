/*
 * Describes a single buff and the group that holds the list of them along with the shared spawn
 * and income settings. The group names only its vector; the fields of each element come from
 * BuffConfig's own Describe.
 */
#include "data/BuffConfigGroup.h"

void BuffConfig::Describe(platform::Fields<BuffConfig>& f) {
  f.Add("Type", &BuffConfig::Type)
      .Add("Icon", &BuffConfig::Icon)
      .Add("RequiredUnlockProgressLevel", &BuffConfig::RequiredUnlockProgressLevel)
      .Add("SpawnProbability", &BuffConfig::SpawnProbability)
      .Add("ExpireDuration", &BuffConfig::ExpireDuration)
      .Add("Duration", &BuffConfig::Duration);
}

void BuffConfigGroup::Describe(platform::Fields<BuffConfigGroup>& f) {
  f.Add("BuffConfigs", &BuffConfigGroup::BuffConfigs)
      .Add("BuffSpawnProgressLevel", &BuffConfigGroup::BuffSpawnProgressLevel)
      .Add("BuffSpawnInterval", &BuffConfigGroup::BuffSpawnInterval)
      .Add("VisitorSpawnDurationMinMax", &BuffConfigGroup::VisitorSpawnDurationMinMax)
      .Add("IncomeMultiplier", &BuffConfigGroup::IncomeMultiplier);
}
