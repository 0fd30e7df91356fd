/*
 * Registers the zone's fields and checks the spawn speedup, the one value Check tests. The other
 * fields, prices and multipliers included, pass through Check unexamined.
 */
#include "data/ZoneConfig.h"

#include <cmath>
#include <string>

void ZoneConfig::Describe(platform::Fields<ZoneConfig>& f) {
  f.Add("ID", &ZoneConfig::ID)
      .Add("ZooSiteIDs", &ZoneConfig::ZooSiteIDs)
      .Add("StaffSiteIDs", &ZoneConfig::StaffSiteIDs)
      .Add("Icon", &ZoneConfig::Icon)
      .Add("PurchasePrice", &ZoneConfig::PurchasePrice)
      .Add("ATMFirstTimeTravelFreeOfferAmount", &ZoneConfig::ATMFirstTimeTravelFreeOfferAmount)
      .Add("IncomeMultipler", &ZoneConfig::IncomeMultipler)
      .Add("MoneyAmountPerUnitItem", &ZoneConfig::MoneyAmountPerUnitItem)
      .Add("BaselinePrice", &ZoneConfig::BaselinePrice)
      .Add("VisitorSpawnSpeedup", &ZoneConfig::VisitorSpawnSpeedup);
}

bool ZoneConfig::Check(std::string& error) const {
  // The finite test is needed beside the comparison because infinity is above 0 and would pass it.
  if (!(std::isfinite(VisitorSpawnSpeedup) && VisitorSpawnSpeedup > 0.0f)) {
    error = "VisitorSpawnSpeedup: must be above 0, or no visitor would ever come";
    return false;
  }
  return true;
}
