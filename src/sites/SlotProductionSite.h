#pragma once

#include <functional>
#include <vector>

#include "data/UnlockState.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Disposable.h"
#include "sites/ProductionSite.h"

// What the grass field and the seaweed bed share: slots bought one by one,
// each growing one piece of produce at a time. Slot 0 .. SlotCount - 1 are
// bought; the next slot is offered on a region of its own while it has a
// price of at least 1.
class SlotProductionSite : public ProductionSite {
 public:
  static constexpr float FlightDuration = 0.5f;
  static constexpr float RipenDelay = 0.4f;

  ::ItemContainer* ItemContainer() const override { return itemContainer.Get(); }

  int SlotCount() const;
  int MaxSlotCount() const;
  // The region selling the next slot, while one is offered.
  platform::GameObject* SlotUnlockRegion() const { return slotUnlockRegion.Get(); }

  // For the tutorial: the first slot for free, without saving.
  void TryUnlockAutomaticallyFirstSlot();
  // The same behind a camera focus; `doneAction` runs once the camera is back.
  void TryUnlockAutomaticallyFirstSlotWithAnimation(std::function<void()> doneAction);

  static void Describe(platform::Fields<SlotProductionSite>& f);

 protected:
  void Initialize() override;
  void OnDestroy() override;

  // The slot records of the concrete kind.
  virtual int* SlotCountField() const = 0;
  virtual Tamberlin::Data::UnlockState* SlotUnlockStateField() const = 0;
  virtual const std::vector<int>* SlotUnlockCosts() const = 0;
  virtual int ConfiguredMaxSlotCount() const = 0;
  virtual float GrowDuration() const = 0;
  virtual int SlotEntryCount() const = 0;
  virtual platform::Transform* SlotUnlockRegionPoint(int slot) const = 0;
  virtual bool SlotUnlockByAds(int /*slot*/) const { return false; }
  // Shows the machines of the bought slots (where a kind has machines).
  virtual void ShowSlotMachines(int /*boughtSlots*/) {}
  // One round of growing at `slot`, up to the produce being pickable.
  virtual platform::Routine GrowthCycle(int slot) = 0;

  void StartGrowthCycle(int slot);
  // Puts the ripe produce of `slot` into the container, pickable; picking it
  // up restarts the slot.
  void OfferRipeItem(int slot, PickupableItem& item);
  virtual void OnProduceTaken(int slot) = 0;
  int SlotUnlockCost(int slot) const;

 public:
  platform::Ref<::ItemContainer> itemContainer;
  platform::Ref<platform::Transform> grassContainerRoot;
  platform::Prefab unlockInteractRegionPrefab;
  platform::Prefab adsUnlockInteractRegionPrefab;

 private:
  void CheckSlotUnlockState();
  void SpawnSlotUnlockRegion(int slot);
  void ReleaseSlotUnlockRegion();
  void OnSlotUnlocked();
  void UpdateStateData();

  bool producing = false;
  std::vector<platform::RoutineHandle> slotCycles;
  platform::Ref<platform::GameObject> slotUnlockRegion;
  platform::rx::Disposable slotUnlockRegionSubscription;
};
