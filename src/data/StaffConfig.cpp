/*
 * Maps the staff records to data fields and picks the class of a record from its "$type". The
 * table chooses the class, then that class's Describe lists the shared fields followed by its own.
 */
#include "data/StaffConfig.h"

const platform::SubtypeTable<StaffConfig>& StaffConfig::Subtypes() {
  // A new kind of staff needs a row here besides its class. StaffConfig is abstract, so unlike the
  // saved production records there is no base record for an unlisted name to become.
  static const auto table = platform::SubtypeTable<StaffConfig>("$type")
                                .Add<FeedStaffConfig>("FeedStaffConfig")
                                .Add<CleanPooStaffConfig>("CleanPooStaffConfig")
                                .Add<SecurityStaffConfig>("SecurityStaffConfig")
                                .Add<CashierStaffConfig>("CashierStaffConfig")
                                .Add<FisherStaffConfig>("FisherStaffConfig");
  return table;
}

// Derived records reach these through Base<StaffConfig>(); one that left out that call would lose
// its icon, prefab and idle time.
void StaffConfig::Describe(platform::Fields<StaffConfig>& f) {
  f.Add("Icon", &StaffConfig::Icon)
      .Add("ObjectPrefab", &StaffConfig::ObjectPrefab)
      .Add("IdlePointStayDuration", &StaffConfig::IdlePointStayDuration);
}

void FeedStaffConfig::Describe(platform::Fields<FeedStaffConfig>& f) {
  f.Base<StaffConfig>()
      .Add("FoodFetchTimeoutDuration", &FeedStaffConfig::FoodFetchTimeoutDuration)
      .Add("FoodLoadTimeoutDuration", &FeedStaffConfig::FoodLoadTimeoutDuration);
}

// Adds no setting, yet the class is still needed, because it is what answers Type() with CleanPoo.
void CleanPooStaffConfig::Describe(platform::Fields<CleanPooStaffConfig>& f) { f.Base<StaffConfig>(); }

void SecurityStaffConfig::Describe(platform::Fields<SecurityStaffConfig>& f) {
  f.Base<StaffConfig>().Add("MovementSpeed", &SecurityStaffConfig::MovementSpeed);
}

void CashierStaffConfig::Describe(platform::Fields<CashierStaffConfig>& f) {
  f.Base<StaffConfig>().Add("CollectionMoneyInterval", &CashierStaffConfig::CollectionMoneyInterval);
}

void FisherStaffConfig::Describe(platform::Fields<FisherStaffConfig>& f) { f.Base<StaffConfig>(); }
