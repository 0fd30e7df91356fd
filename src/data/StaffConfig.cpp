#include "data/StaffConfig.h"

const platform::SubtypeTable<StaffConfig>& StaffConfig::Subtypes() {
  static const auto table = platform::SubtypeTable<StaffConfig>("$type")
                                .Add<FeedStaffConfig>("FeedStaffConfig")
                                .Add<CleanPooStaffConfig>("CleanPooStaffConfig")
                                .Add<SecurityStaffConfig>("SecurityStaffConfig")
                                .Add<CashierStaffConfig>("CashierStaffConfig")
                                .Add<FisherStaffConfig>("FisherStaffConfig");
  return table;
}
