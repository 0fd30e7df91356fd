#pragma once

#include <memory>

#include "ui/UpgradeItem.h"

namespace Tamberlin::Data {
class PlayerStateData;
}

// An upgrade of the keeper: always on sale; a purchase tells the keeper's record.
class PlayerUpgradeItem : public UpgradeItem {
 public:
  static void Describe(platform::Fields<PlayerUpgradeItem>& f);

 protected:
  void Initialize() override;
  bool IsUnlocked() const override { return true; }
  void OnUpgraded() override;

  std::shared_ptr<Tamberlin::Data::PlayerStateData> stateData;
};
