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
  // Visitors come this many times as often as the game's spawn intervals
  // say, in the peak hour too: a later zone is busier without paying more per head.
  float VisitorSpawnSpeedup = 1.0f;

  static void Describe(platform::Fields<ZoneConfig>& f);
  // False, with the field named, when a value cannot be played with.
  bool Check(std::string& error) const;
};
