/*
 * Grows seaweed in the slots of a bed, one frond per slot at a time. The overrides answer the base
 * class's questions about slots from typed views of the loaded records. GrowthCycle makes a frond,
 * sends it to its spot, waits and offers it as ripe; OnProduceTaken lets go of the picked frond
 * and starts the slot's next cycle.
 */
#include "sites/SeaweedProductionSite.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

void SeaweedProductionSite::GrassSlotConfigEntry::Describe(platform::Fields<GrassSlotConfigEntry>& f) {
  f.Add("IdlePoint", &GrassSlotConfigEntry::IdlePoint)
      .Add("SpawnPoint", &GrassSlotConfigEntry::SpawnPoint)
      .Add("UnlockInteractRegionPoint", &GrassSlotConfigEntry::UnlockInteractRegionPoint)
      .Add("WaterRippleFX", &GrassSlotConfigEntry::WaterRippleFX);
}

void SeaweedProductionSite::Describe(platform::Fields<SeaweedProductionSite>& f) {
  f.Base<SlotProductionSite>().Add("grassSlotConfigs", &SeaweedProductionSite::grassSlotConfigs);
}

void SeaweedProductionSite::InitializeConfigAndData() {
  LoadProductionRecords();
  // A configuration of another kind gives null here, after which the maximum slot count and the
  // grow duration read as 0.
  config = dynamic_cast<const SeaweedProductionSiteConfig*>(productionConfig);
  stateData = std::dynamic_pointer_cast<Tamberlin::Data::SeaweedProductionSiteStateData>(productionState);
  // Only a record of the wrong type is reported here, not a missing one.
  if (productionState && !stateData) {
    platform::Log::Error("the seaweed bed '" + gameObject().Name() + "' has a record of another kind");
  }
}

// Points into the shared record itself, so a write through it changes the state that gets saved.
int* SeaweedProductionSite::SlotCountField() const { return stateData ? &stateData->SlotCount : nullptr; }

Tamberlin::Data::UnlockState* SeaweedProductionSite::SlotUnlockStateField() const {
  return stateData ? &stateData->CurrentSlotUnlockState : nullptr;
}

const std::vector<int>* SeaweedProductionSite::SlotUnlockCosts() const {
  return config != nullptr ? &config->GrassSlotUnlockCosts : nullptr;
}

platform::Transform* SeaweedProductionSite::SlotUnlockRegionPoint(int slot) const {
  // An invalid slot and an entry without a point both fall back to the bed's own transform, so the
  // result is not null.
  if (slot < 0 || slot >= SlotEntryCount()) return &Transform();
  platform::Transform* point = grassSlotConfigs[static_cast<size_t>(slot)].UnlockInteractRegionPoint.Get();
  return point != nullptr ? point : &Transform();
}

PolymorphSeaweed* SeaweedProductionSite::SpawnedSeaweed(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(spawnedSeaweedObjects.size())) return nullptr;
  return spawnedSeaweedObjects[static_cast<size_t>(slot)].Get();
}

// Expects a slot from 0 to SlotEntryCount() - 1, as it indexes grassSlotConfigs directly.
platform::Routine SeaweedProductionSite::GrowthCycle(int slot) {
  const auto index = static_cast<size_t>(slot);
  // Slots may start in any order: on an empty list slot 2 makes it three long and leaves 0 and 1
  // empty.
  if (spawnedSeaweedObjects.size() <= index) spawnedSeaweedObjects.resize(index + 1);
  if (PolymorphSeaweed* old = spawnedSeaweedObjects[index].Get()) platform::Destroy(old->gameObject());
  spawnedSeaweedObjects[index].Reset();
  platform::GameObject* made = platform::Instantiate(itemConfig->ObjectPrefab, grassContainerRoot.Get());
  PolymorphSeaweed* weed = made != nullptr ? made->GetComponent<PolymorphSeaweed>() : nullptr;
  // A failed template ends the routine with the slot still empty; no retry follows from here.
  if (weed == nullptr || weed->PickupableItem() == nullptr) {
    platform::Log::Error("the seaweed template has no growing pickable seaweed");
    if (made != nullptr) platform::Destroy(*made);
    co_return;
  }
  spawnedSeaweedObjects[index] = weed;
  const GrassSlotConfigEntry& entry = grassSlotConfigs[index];
  if (platform::Transform* spawn = entry.SpawnPoint.Get()) {
    made->transform().SetPosition(spawn->position());
    made->transform().SetRotation(spawn->rotation());
  }
  if (platform::Transform* idle = entry.IdlePoint.Get()) {
    ItemMoveOption option;
    option.Duration = FlightDuration;
    option.Jump = false;
    weed->PickupableItem()->MoveTo(*idle, option);
  }
  if (platform::GameObject* ripple = entry.WaterRippleFX.Get()) ripple->SetActive(true);
  // The frond can be destroyed during the waits, so it is looked up again after each one.
  const platform::Ref<PolymorphSeaweed> ref(weed);

  // The flight is added so that the growing time counts from the arrival at the idle point.
  co_await platform::Wait(GrowDuration() + FlightDuration);
  if (!ref) co_return;
  ref->ChangeState(PolymorphSeaweed::State::FullyGrown);
  co_await platform::Wait(RipenDelay);
  if (!ref) co_return;
  OfferRipeItem(slot, *ref->PickupableItem());
}

void SeaweedProductionSite::OnProduceTaken(int slot) {
  const auto index = static_cast<size_t>(slot);
  if (PolymorphSeaweed* weed = spawnedSeaweedObjects[index].Get()) {
    weed->ChangeState(PolymorphSeaweed::State::Item);
    weed->PickupableItem()->SetPickupableState(false);
  }
  // Must come before the new cycle: GrowthCycle destroys whatever the list still holds for the
  // slot, which would be the frond just picked.
  spawnedSeaweedObjects[index].Reset();
  StartGrowthCycle(slot);
}
