/*
 * Fits the slot handling of SlotProductionSite to the seaweed records. InitializeConfigAndData
 * fills the typed record pointers, which the slot overrides read, and the two growth hooks keep
 * the list of living fronds up to date.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "sites/PolymorphSeaweed.h"
#include "sites/SlotProductionSite.h"

// The seaweed bed: each bought slot sends up a frond that drifts to the
// slot's spot with a ripple on the water and grows there until picked.
// Slots are always bought with money.
class SeaweedProductionSite : public SlotProductionSite {
 public:
  // The index of an entry in grassSlotConfigs is the number of its slot.
  struct GrassSlotConfigEntry {
    platform::Ref<platform::Transform> IdlePoint;
    platform::Ref<platform::Transform> SpawnPoint;
    platform::Ref<platform::Transform> UnlockInteractRegionPoint;
    platform::Ref<platform::GameObject> WaterRippleFX;

    static void Describe(platform::Fields<GrassSlotConfigEntry>& f);
  };

  // The kind of produce is part of the key by which LoadProductionRecords finds the records.
  SeaweedProductionSite() { itemType = ::ItemType::SeaWeed; }

  const SiteConfig* Config() const override { return config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }
  PolymorphSeaweed* SpawnedSeaweed(int slot) const;

  std::vector<GrassSlotConfigEntry> grassSlotConfigs;

  static void Describe(platform::Fields<SeaweedProductionSite>& f);

 protected:
  void InitializeConfigAndData() override;
  int* SlotCountField() const override;
  Tamberlin::Data::UnlockState* SlotUnlockStateField() const override;
  const std::vector<int>* SlotUnlockCosts() const override;
  int ConfiguredMaxSlotCount() const override { return config != nullptr ? config->MaxSlotCount : 0; }
  float GrowDuration() const override { return config != nullptr ? config->GrassGrowDuration : 0.0f; }
  // Counts the places authored for slots, a number separate from the configured MaxSlotCount.
  int SlotEntryCount() const override { return static_cast<int>(grassSlotConfigs.size()); }
  platform::Transform* SlotUnlockRegionPoint(int slot) const override;
  platform::Routine GrowthCycle(int slot) override;
  void OnProduceTaken(int slot) override;

 private:
  // The same object as productionConfig, seen by its own type; null until loaded or when the type
  // differs.
  const SeaweedProductionSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::SeaweedProductionSiteStateData> stateData;
  // Indexed by slot. It grows as cycles start, so it can be shorter than grassSlotConfigs, and
  // entries may be empty.
  std::vector<platform::Ref<PolymorphSeaweed>> spawnedSeaweedObjects;
};
