#pragma once

#include <string>
#include <vector>

#include "data/IdFields.h"
#include "platform/data/Fields.h"

// One zone of the game, indexed by zone number.
struct ZoneConfig {
  UniqueGuidRef ID;  // the zone's identifier for progress unlocking
  // The zone's sites, to count its animals and staff without loading its scene.
  std::vector<UniqueGuidRef> ZooSiteIDs;
  std::vector<UniqueGuidRef> StaffSiteIDs;
  std::string Icon;
  int PurchasePrice = 0;
  int ATMFirstTimeTravelFreeOfferAmount = 0;  // no game code reads it
  int IncomeMultipler = 1;                    // multiplies every money amount the zone pays
  int MoneyAmountPerUnitItem = 1;             // value of one money item at the checkout
  int BaselinePrice = 1000;                   // reference price that scales how fast unlock regions take money

  static void Describe(platform::Fields<ZoneConfig>& f);
};
