#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "sites/PolymorphGrass.h"
#include "sites/SlotProductionSite.h"

class ModelAnimator;

// The grass field: each bought slot has a small machine that plants a tuft,
// works while it grows, and tosses the ripe grass onto the slot's idle spot,
// where it lies until someone picks it up. Slots are bought with money or, per
// slot, for a rewarded advert.
class GrassProductionSite : public SlotProductionSite {
 public:
  struct GrassSlotConfigEntry {
    platform::Ref<platform::Transform> IdlePoint;   // where ripe grass lies
    platform::Ref<platform::Transform> SpawnPoint;  // where it grows
    platform::Ref<platform::Transform> UnlockInteractRegionPoint;
    platform::Ref<platform::Transform> SpawnMachine;
    platform::Ref<ModelAnimator> MachineAnimator;  // bool "Working"
    bool UnlockByAds = false;

    static void Describe(platform::Fields<GrassSlotConfigEntry>& f);
  };

  GrassProductionSite() { itemType = ::ItemType::Grass; }

  const SiteConfig* Config() const override { return config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }
  // The produce growing in or lying at `slot`, if any.
  PolymorphGrass* SpawnedGrass(int slot) const;

  std::vector<GrassSlotConfigEntry> grassSlotConfigs;

  static void Describe(platform::Fields<GrassProductionSite>& f);

 protected:
  void InitializeConfigAndData() override;
  int* SlotCountField() const override;
  Tamberlin::Data::UnlockState* SlotUnlockStateField() const override;
  const std::vector<int>* SlotUnlockCosts() const override;
  int ConfiguredMaxSlotCount() const override { return config != nullptr ? config->MaxSlotCount : 0; }
  float GrowDuration() const override { return config != nullptr ? config->GrassGrowDuration : 0.0f; }
  int SlotEntryCount() const override { return static_cast<int>(grassSlotConfigs.size()); }
  platform::Transform* SlotUnlockRegionPoint(int slot) const override;
  bool SlotUnlockByAds(int slot) const override;
  void ShowSlotMachines(int boughtSlots) override;
  platform::Routine GrowthCycle(int slot) override;
  void OnProduceTaken(int slot) override;

 private:
  void SetMachineWorking(int slot, bool working);
  void TossToIdlePoint(int slot);

  const GrassProductionSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::GrassProductionSiteStateData> stateData;
  std::vector<platform::Ref<PolymorphGrass>> spawnedGrassObjects;
};
