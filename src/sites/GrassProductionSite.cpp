/*
 * Supplies the slot-based production site with its grass: the typed config and record, the
 * per-slot scene points and the growth routine. A cycle plants a tuft, lets it grow, tosses it to
 * the idle spot and offers it for pickup; OnProduceTaken lets it go and starts the next cycle. The
 * steps share spawnedGrassObjects, which holds the grass a slot currently owns and is indexed by
 * the same slot number as grassSlotConfigs.
 */
#include "sites/GrassProductionSite.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/tween/Tweens.h"
#include "sites/ModelAnimator.h"

void GrassProductionSite::GrassSlotConfigEntry::Describe(platform::Fields<GrassSlotConfigEntry>& f) {
  f.Add("IdlePoint", &GrassSlotConfigEntry::IdlePoint)
      .Add("SpawnPoint", &GrassSlotConfigEntry::SpawnPoint)
      .Add("UnlockInteractRegionPoint", &GrassSlotConfigEntry::UnlockInteractRegionPoint)
      .Add("SpawnMachine", &GrassSlotConfigEntry::SpawnMachine)
      .Add("MachineAnimator", &GrassSlotConfigEntry::MachineAnimator)
      .Add("UnlockByAds", &GrassSlotConfigEntry::UnlockByAds);
}

void GrassProductionSite::Describe(platform::Fields<GrassProductionSite>& f) {
  f.Base<SlotProductionSite>()
      .Add("grassSlotConfigs", &GrassProductionSite::grassSlotConfigs)
      .Add("adsUnlockInteractRegionPrefab", &GrassProductionSite::adsUnlockInteractRegionPrefab);
}

// The records are loaded first because both casts narrow what the base class holds. A config of
// another kind becomes null, which the getters turn into a slot maximum and grow time of 0.
void GrassProductionSite::InitializeConfigAndData() {
  LoadProductionRecords();
  config = dynamic_cast<const GrassProductionSiteConfig*>(productionConfig);
  stateData = std::dynamic_pointer_cast<Tamberlin::Data::GrassProductionSiteStateData>(productionState);
  if (productionState && !stateData) {
    platform::Log::Error("the grass field '" + gameObject().Name() + "' has a record of another kind");
  }
}

// Hands out the address of the count inside the record, so a write through it changes the record
// itself; null when there is no record.
int* GrassProductionSite::SlotCountField() const { return stateData ? &stateData->SlotCount : nullptr; }

Tamberlin::Data::UnlockState* GrassProductionSite::SlotUnlockStateField() const {
  return stateData ? &stateData->CurrentSlotUnlockState : nullptr;
}

const std::vector<int>* GrassProductionSite::SlotUnlockCosts() const {
  return config != nullptr ? &config->GrassSlotUnlockCosts : nullptr;
}

platform::Transform* GrassProductionSite::SlotUnlockRegionPoint(int slot) const {
  if (slot < 0 || slot >= SlotEntryCount()) return &Transform();
  platform::Transform* point = grassSlotConfigs[static_cast<size_t>(slot)].UnlockInteractRegionPoint.Get();
  return point != nullptr ? point : &Transform();
}

bool GrassProductionSite::SlotUnlockByAds(int slot) const {
  // The range test comes first and guards the index; a slot outside the list counts as not
  // unlocked by advert.
  return slot >= 0 && slot < SlotEntryCount() && grassSlotConfigs[static_cast<size_t>(slot)].UnlockByAds;
}

PolymorphGrass* GrassProductionSite::SpawnedGrass(int slot) const {
  // The list grows only as cycles start, so it can be shorter than grassSlotConfigs; a slot that
  // has not grown anything yet gives null.
  if (slot < 0 || slot >= static_cast<int>(spawnedGrassObjects.size())) return nullptr;
  return spawnedGrassObjects[static_cast<size_t>(slot)].Get();
}

void GrassProductionSite::ShowSlotMachines(int boughtSlots) {
  for (int slot = 0; slot < SlotEntryCount(); ++slot) {
    if (platform::Transform* machine = grassSlotConfigs[static_cast<size_t>(slot)].SpawnMachine.Get()) {
      // Bought slots are the lowest numbers: with 2 bought out of 4, machines 0 and 1 show and 2
      // and 3 are hidden.
      machine->gameObject().SetActive(slot < boughtSlots);
    }
  }
}

// Does no range check, so `slot` must be a valid index into grassSlotConfigs. A slot without an
// animator is skipped.
void GrassProductionSite::SetMachineWorking(int slot, bool working) {
  ModelAnimator* model = grassSlotConfigs[static_cast<size_t>(slot)].MachineAnimator.Get();
  if (platform::Animator* animator = model != nullptr ? model->Animator() : nullptr) {
    animator->SetBool("Working", working);
  }
}

platform::Routine GrassProductionSite::GrowthCycle(int slot) {
  const auto index = static_cast<size_t>(slot);
  // Starting slot 2 on an empty list makes it three long, with empty references for slots 0 and 1.
  if (spawnedGrassObjects.size() <= index) spawnedGrassObjects.resize(index + 1);
  SetMachineWorking(slot, true);
  // Clears away grass the slot still owns from an earlier cycle. Picked grass is spared because
  // OnProduceTaken has already emptied the reference.
  if (PolymorphGrass* old = spawnedGrassObjects[index].Get()) platform::Destroy(old->gameObject());
  spawnedGrassObjects[index].Reset();
  platform::GameObject* made = platform::Instantiate(itemConfig->ObjectPrefab, grassContainerRoot.Get());
  PolymorphGrass* grass = made != nullptr ? made->GetComponent<PolymorphGrass>() : nullptr;
  if (grass == nullptr || grass->PickupableItem() == nullptr) {
    platform::Log::Error("the grass template has no growing pickable grass");
    if (made != nullptr) platform::Destroy(*made);
    co_return;
  }
  spawnedGrassObjects[index] = grass;
  if (platform::Transform* spawn = grassSlotConfigs[index].SpawnPoint.Get()) {
    made->transform().SetPosition(spawn->position());
    made->transform().SetRotation(spawn->rotation());
  }
  grass->ChangeState(PolymorphGrass::State::Little);
  // The grass can be destroyed during the waits below, so from here on it is reached through this
  // reference and tested after each of them.
  const platform::Ref<PolymorphGrass> ref(grass);

  co_await platform::Wait(FlightDuration + GrowDuration());
  // The machine squashes, stretches and tosses the ripe grass out.
  if (platform::Transform* machine = grassSlotConfigs[index].SpawnMachine.Get()) {
    // The two stretches take 0.6 and 0.4 of FlightDuration, so the toss comes one FlightDuration
    // after the growth wait, about when the next wait ends. Without a machine the toss happens at
    // once.
    platform::Tweens::Sequence()
        .Append(platform::Tweens::Scale(*machine, platform::Vector3(1.1f, 0.8f, 1.1f), 0.6f * FlightDuration))
        .Append(platform::Tweens::Scale(*machine, platform::Vector3(0.9f, 1.15f, 0.9f), 0.4f * FlightDuration))
        .AppendCallback([this, slot] { TossToIdlePoint(slot); })
        .SetLink(*this);
  } else {
    TossToIdlePoint(slot);
  }
  co_await platform::Wait(FlightDuration);
  if (!ref) co_return;
  // TossToIdlePoint sets the same state; setting it here as well means ripeness does not hang on
  // whether the toss callback or this wait finishes first.
  ref->ChangeState(PolymorphGrass::State::FullyGrown);
  co_await platform::Wait(RipenDelay);
  // Done before the test so the machine comes to rest even if the grass vanished during
  // RipenDelay.
  SetMachineWorking(slot, false);
  if (!ref) co_return;
  OfferRipeItem(slot, *ref->PickupableItem());
}

void GrassProductionSite::TossToIdlePoint(int slot) {
  const auto index = static_cast<size_t>(slot);
  if (PolymorphGrass* grass = spawnedGrassObjects[index].Get()) {
    if (platform::Transform* idle = grassSlotConfigs[index].IdlePoint.Get()) {
      ItemMoveOption option;
      option.Duration = FlightDuration;
      option.DontReparent = true;
      grass->PickupableItem()->MoveToFixed(idle->position(), idle->rotation(), option);
    }
    grass->ChangeState(PolymorphGrass::State::FullyGrown);
  }
  // Kept outside the grass test: the stretch leaves the machine at (0.9, 1.15, 0.9), and it must
  // return to full scale even when there was nothing to toss.
  if (platform::Transform* machine = grassSlotConfigs[index].SpawnMachine.Get()) {
    platform::Tweens::Scale(*machine, platform::Vector3(1.0f), 0.2f * FlightDuration).SetLink(*this);
  }
}

void GrassProductionSite::OnProduceTaken(int slot) {
  const auto index = static_cast<size_t>(slot);
  if (PolymorphGrass* grass = spawnedGrassObjects[index].Get()) {
    grass->ChangeState(PolymorphGrass::State::Item);
    grass->PickupableItem()->SetPickupableState(false);
  }
  // Must be emptied before the next cycle starts, since GrowthCycle destroys whatever the slot
  // still refers to, which would be the grass just picked up.
  spawnedGrassObjects[index].Reset();
  StartGrowthCycle(slot);
}
