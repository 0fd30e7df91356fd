#include "data/ZoneConfig.h"

void ZoneConfig::Describe(platform::Fields<ZoneConfig>& f) {
  f.Add("ID", &ZoneConfig::ID)
      .Add("ZooSiteIDs", &ZoneConfig::ZooSiteIDs)
      .Add("StaffSiteIDs", &ZoneConfig::StaffSiteIDs)
      .Add("Icon", &ZoneConfig::Icon)
      .Add("PurchasePrice", &ZoneConfig::PurchasePrice)
      .Add("ATMFirstTimeTravelFreeOfferAmount", &ZoneConfig::ATMFirstTimeTravelFreeOfferAmount)
      .Add("IncomeMultipler", &ZoneConfig::IncomeMultipler)
      .Add("MoneyAmountPerUnitItem", &ZoneConfig::MoneyAmountPerUnitItem)
      .Add("BaselinePrice", &ZoneConfig::BaselinePrice);
}
