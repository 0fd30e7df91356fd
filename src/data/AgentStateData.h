#pragma once

#include <memory>

#include "data/StateChange.h"
#include "data/UpgradeState.h"
#include "platform/data/Fields.h"

namespace Tamberlin::Data {

// The player's upgrade levels.
class PlayerStateData {
 public:
  std::shared_ptr<UpgradeState> HandCapacityUpgradeState;
  std::shared_ptr<UpgradeState> MovementSpeedUpgradeState;

  platform::rx::Observable<platform::rx::Unit> ObservableState() const { return stateChange.Observe(); }
  void NotifyStateChange() { stateChange.Notify(); }

  static void Describe(platform::Fields<PlayerStateData>& f);

 private:
  StateChange stateChange;
};

// The upgrade levels shared by every staff member of one zone.
class StaffStateData {
 public:
  std::shared_ptr<UpgradeState> HandCapacityUpgradeState;
  std::shared_ptr<UpgradeState> MovementSpeedUpgradeState;

  platform::rx::Observable<platform::rx::Unit> ObservableState() const { return stateChange.Observe(); }
  void NotifyStateChange() { stateChange.Notify(); }

  static void Describe(platform::Fields<StaffStateData>& f);

 private:
  StateChange stateChange;
};

// Visitor pace, rebuilt from configuration at every load; never stored.
class VisitorStateData {
 public:
  float MovementSpeed = 0.0f;
  float ZooSiteVisitDuration = 0.0f;

  platform::rx::Observable<platform::rx::Unit> ObservableState() const { return stateChange.Observe(); }
  void NotifyStateChange() { stateChange.Notify(); }

 private:
  StateChange stateChange;
};

}  // namespace Tamberlin::Data
