#pragma once

#include <memory>

#include "data/StateChange.h"
#include "data/UnlockState.h"
#include "data/UpgradeState.h"
#include "platform/data/Fields.h"
#include "platform/rx/Subject.h"

namespace Tamberlin::Data {

// The saved state of one site. Records are shared by reference between the
// gameplay state and the site that reads them.
class SiteStateData {
 public:
  SiteStateData() = default;
  SiteStateData(const SiteStateData&) = delete;
  SiteStateData& operator=(const SiteStateData&) = delete;
  virtual ~SiteStateData() = default;

  bool ProgressUnlockAnimationShowed = false;  // the camera focus of the progress unlock was shown
  UnlockState SiteUnlockState;

  // Fires on NotifyOnUnlocked, without replay.
  platform::rx::Observable<platform::rx::Unit> ObservableOnUnlockedState() const { return onUnlocked.Observe(); }
  void NotifyOnUnlocked() { onUnlocked.OnNext(); }

  static void Describe(platform::Fields<SiteStateData>& f);

 private:
  platform::rx::Subject<platform::rx::Unit> onUnlocked;
};

// Records that also announce changes of their own fields.
class ObservableSiteStateData : public SiteStateData {
 public:
  platform::rx::Observable<platform::rx::Unit> ObservableState() const { return stateChange.Observe(); }
  void NotifyStateChange() { stateChange.Notify(); }

 private:
  StateChange stateChange;
};

class ZooSiteStateData : public SiteStateData {
 public:
  int AnimalCount = 0;
  bool AllAnimalUnlockedOnce = false;
  UnlockState CurrentAnimalUnlockState;  // the next animal's unlock
  int FoodContainerSlotCount = 1;

  static void Describe(platform::Fields<ZooSiteStateData>& f);
};

class StaffSiteStateData : public ObservableSiteStateData {
 public:
  int StaffCount = 0;
  int CurrentAdsWatchCountToHire = 0;  // adverts still to watch for the next hire

  static void Describe(platform::Fields<StaffSiteStateData>& f);
};

class StorageSiteStateData : public SiteStateData {
 public:
  static void Describe(platform::Fields<StorageSiteStateData>& f);
};

class FishingSiteStateData : public SiteStateData {
 public:
  static void Describe(platform::Fields<FishingSiteStateData>& f);
};

class TransformationSiteStateData : public ObservableSiteStateData {
 public:
  static void Describe(platform::Fields<TransformationSiteStateData>& f);
};

class UnlockableWrapperSiteStateData : public ObservableSiteStateData {
 public:
  static void Describe(platform::Fields<UnlockableWrapperSiteStateData>& f);
};

// Production records carry "_JType", which picks the record type on reading:
// "Grass", "Seaweed" and "Chicken" (compared as written); anything else, null
// or a missing member is the base record.
class ProductionSiteStateData : public ObservableSiteStateData {
 public:
  // The stored discriminator; null for the base record.
  virtual const char* JType() const { return nullptr; }

  static void Describe(platform::Fields<ProductionSiteStateData>& f);
  static const platform::SubtypeTable<ProductionSiteStateData>& Subtypes();
};

class GrassProductionSiteStateData : public ProductionSiteStateData {
 public:
  int SlotCount = 0;                   // slots bought, the first included
  UnlockState CurrentSlotUnlockState;  // the next slot's unlock

  const char* JType() const override { return "Grass"; }
  static void Describe(platform::Fields<GrassProductionSiteStateData>& f);
};

class SeaweedProductionSiteStateData : public ProductionSiteStateData {
 public:
  int SlotCount = 0;
  UnlockState CurrentSlotUnlockState;

  const char* JType() const override { return "Seaweed"; }
  static void Describe(platform::Fields<SeaweedProductionSiteStateData>& f);
};

class ChickenProductionSiteStateData : public ProductionSiteStateData {
 public:
  std::shared_ptr<UpgradeState> ProductionIntervalUpgradeState;

  const char* JType() const override { return "Chicken"; }
  static void Describe(platform::Fields<ChickenProductionSiteStateData>& f);
};

}  // namespace Tamberlin::Data
