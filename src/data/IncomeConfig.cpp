/*
 * Registers the data names of the two income records' members.
 */
#include "data/IncomeConfig.h"

void OfflineIncomeConfig::Describe(platform::Fields<OfflineIncomeConfig>& f) {
  f.Add("OfflineTimeMinMax", &OfflineIncomeConfig::OfflineTimeMinMax)
      .Add("IncomePercentMinMax", &OfflineIncomeConfig::IncomePercentMinMax);
}

// The strings are the names used in the data, including the two that start in lower case, so
// renaming a member must leave its string alone.
void IdleIncomeConfig::Describe(platform::Fields<IdleIncomeConfig>& f) {
  f.Add("IdleTimeMinMax", &IdleIncomeConfig::IdleTimeMinMax)
      .Add("IdleIncomeMinMax", &IdleIncomeConfig::IdleIncomeMinMax)
      .Add("BaseRewardAmount", &IdleIncomeConfig::BaseRewardAmount)
      .Add("staffCountPercentIncrease", &IdleIncomeConfig::staffCountPercentIncrease)
      .Add("zooSiteCountPercentIncrease", &IdleIncomeConfig::zooSiteCountPercentIncrease)
      .Add("AdjustCoefficient", &IdleIncomeConfig::AdjustCoefficient);
}
