#pragma once

#include <memory>

#include "ui/UpgradeItem.h"

namespace Tamberlin::Data {
class StaffStateData;
}
struct StaffUpgradeConfigEntry;

// An upgrade of the staff of the current zone: locked while the zone has no
// staff; a purchase tells the staff record.
class StaffUpgradeItem : public UpgradeItem {
 public:
  static void Describe(platform::Fields<StaffUpgradeItem>& f);

 protected:
  void Initialize() override;
  bool IsUnlocked() const override;
  void OnUpgraded() override;
  const StaffUpgradeConfigEntry* ZoneTables() const;

  std::shared_ptr<Tamberlin::Data::StaffStateData> stateData;
};
