/*
 * Runs a production site whose slots are bought in order and grow produce independently. Opening
 * the site starts a growth cycle for each bought slot and then offers the next one on a region,
 * paid with money or a rewarded advert. Both ways of paying end in OnSlotUnlocked, which raises
 * the count, rewrites the record of the next slot, saves, renews the offer and starts the new
 * slot. The count and that record live in the saved state, reached through accessors of the
 * concrete kind, which also supplies the growth routine and the reaction to a pickup.
 */
#include "sites/SlotProductionSite.h"

#include "core/GameplayManager.h"
#include "core/IFocusGuide.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "services/AdManager.h"

void SlotProductionSite::Describe(platform::Fields<SlotProductionSite>& f) {
  f.Base<ProductionSite>()
      .Add("itemContainer", &SlotProductionSite::itemContainer)
      .Add("grassContainerRoot", &SlotProductionSite::grassContainerRoot)
      .Add("unlockInteractRegionPrefab", &SlotProductionSite::unlockInteractRegionPrefab);
}

// A missing record reads as no bought slots, so loops over the count do nothing.
int SlotProductionSite::SlotCount() const {
  const int* count = SlotCountField();
  return count != nullptr ? *count : 0;
}

int SlotProductionSite::MaxSlotCount() const { return ConfiguredMaxSlotCount(); }

// The index is the zero-based slot number. With costs 0, 50, 120, slot 2 costs 120 and slot 3
// gives 0, which SpawnSlotUnlockRegion takes as "not for sale".
int SlotProductionSite::SlotUnlockCost(int slot) const {
  const std::vector<int>* costs = SlotUnlockCosts();
  if (costs == nullptr || slot < 0 || slot >= static_cast<int>(costs->size())) return 0;
  return (*costs)[static_cast<size_t>(slot)];
}

void SlotProductionSite::Initialize() {
  ProductionSite::Initialize();
  ::ItemContainer* container = itemContainer.Get();
  // Leaving here keeps `producing` false, so a free first slot is then only recorded and no cycle
  // is started.
  if (SlotCountField() == nullptr || container == nullptr || itemConfig == nullptr) {
    platform::Log::Error("the production site '" + gameObject().Name() + "' lacks its records or its container");
    return;
  }
  producing = true;
  // Sized for the maximum, not for the bought slots, so later purchases fit without setting the
  // container up again. It comes before the cycles because their ripe produce goes into it.
  container->Initialize(ContainerType::Source, itemType, MaxSlotCount());
  for (int slot = 0; slot < SlotCount(); ++slot) StartGrowthCycle(slot);
  CheckSlotUnlockState();
}

void SlotProductionSite::StartGrowthCycle(int slot) {
  // The limit is the number of slot entries the concrete kind has, not the number bought.
  if (slot < 0 || slot >= SlotEntryCount()) {
    platform::Log::Error("the production site '" + gameObject().Name() + "' has no slot " + std::to_string(slot));
    return;
  }
  // Handles are added on demand: starting slot 2 with an empty list makes three, the first two
  // still blank. Stopping the old handle before storing the new one keeps a slot to one running
  // cycle.
  if (slotCycles.size() <= static_cast<size_t>(slot)) slotCycles.resize(static_cast<size_t>(slot) + 1);
  StopRoutine(slotCycles[static_cast<size_t>(slot)]);
  slotCycles[static_cast<size_t>(slot)] = StartRoutine(GrowthCycle(slot));
}

void SlotProductionSite::OfferRipeItem(int slot, PickupableItem& item) {
  // Subscribed before the item becomes pickable, so an immediate pickup is not missed. First()
  // limits it to one pickup, and AddTo ends it with the site, which the captured `this` relies on.
  item.PickedUpObservable().First().Subscribe([this, slot] { OnProduceTaken(slot); }).AddTo(*this);
  item.SetPickupableState(true);
  if (::ItemContainer* container = itemContainer.Get()) container->AddItem(&item);
}

void SlotProductionSite::CheckSlotUnlockState() {
  ShowSlotMachines(SlotCount());
  const Tamberlin::Data::UnlockState* next = SlotUnlockStateField();
  // Slots count from 0, so the count is also the index of the next slot: with 3 of 5 bought, slots
  // 0 to 2 are owned and slot 3 is offered.
  if (SlotCount() < MaxSlotCount() && next != nullptr && !next->Unlocked) {
    ReleaseSlotUnlockRegion();
    SpawnSlotUnlockRegion(SlotCount());
  }
}

void SlotProductionSite::ReleaseSlotUnlockRegion() {
  // The subscription goes first, so the region being destroyed can no longer report a payment.
  slotUnlockRegionSubscription.Dispose();
  if (platform::GameObject* region = slotUnlockRegion.Get()) platform::Destroy(*region);
  slotUnlockRegion.Reset();
}

void SlotProductionSite::SpawnSlotUnlockRegion(int slot) {
  // A slot without a price is handed out some other way (the tutorial).
  if (SlotUnlockCost(slot) < 1) return;
  platform::Transform* point = SlotUnlockRegionPoint(slot);
  const bool byAds = SlotUnlockByAds(slot);
  platform::GameObject* made =
      platform::Instantiate(byAds ? adsUnlockInteractRegionPrefab : unlockInteractRegionPrefab, point);
  if (made == nullptr) return;
  // Remembered before the component checks below, so a later release still finds and destroys the
  // object if one of them returns early.
  slotUnlockRegion = made;
  const platform::Ref<SlotProductionSite> self(this);
  if (byAds) {
    auto* region = made->GetComponent<ActionInteractRegion>();
    if (region == nullptr) return;
    const platform::Ref<ActionInteractRegion> regionRef(region);
    slotUnlockRegionSubscription =
        region->HoldCompletedObservable()
            .Subscribe([self, regionRef] {
              // The advert may finish after the site or the region is gone, and disposing the
              // subscription does not call it back. Hence both are held as references and looked
              // up again when it ends.
              AdManager::ShowRewardedAds(AdManager::UnlockGrassSlotPlacement, [self, regionRef] {
                SlotProductionSite* site = self.Get();
                if (site == nullptr) return;
                if (ActionInteractRegion* r = regionRef.Get()) {
                  r->PlayTriggerFX();
                  r->Destroy();
                }
                site->SlotUnlockStateField()->UnlockPrice = 0;
                site->OnSlotUnlocked();
              });
            })
            .AddTo(*this);
    region->Show();
    return;
  }
  auto* region = made->GetComponent<UnlockInteractRegion>();
  if (region == nullptr) return;
  const platform::Ref<UnlockInteractRegion> regionRef(region);
  // Starts from the recorded price, not the configured cost: a slot of 100 with 60 already paid
  // opens at 40.
  region->Initialize(SlotUnlockStateField()->UnlockPrice);
  slotUnlockRegionSubscription = region->PriceObservable()
                                     .Subscribe(
                                         [this](int price) {
                                           // Kept in the record: a half-paid slot keeps its remaining price.
                                           SlotUnlockStateField()->UnlockPrice = price;
                                         },
                                         [this, regionRef] {
                                           // This second handler runs when the price stream
                                           // completes, which counts as the slot being fully paid.
                                           if (UnlockInteractRegion* r = regionRef.Get()) r->Destroy();
                                           OnSlotUnlocked();
                                         })
                                     .AddTo(*this);
}

void SlotProductionSite::OnSlotUnlocked() {
  int* count = SlotCountField();
  if (count == nullptr) return;
  *count += 1;
  // Must precede the save and the new offer, since both use the rewritten record. With costs 0,
  // 50, 120 and a maximum of 3, buying slot 1 makes the count 2 and the record locked at 120;
  // buying slot 2 makes it unlocked at 0, and no further offer appears.
  UpdateStateData();
  SaveGame();
  CheckSlotUnlockState();
  // The count is already raised, so the slot just bought is one below it.
  StartGrowthCycle(*count - 1);
}

void SlotProductionSite::UpdateStateData() {
  Tamberlin::Data::UnlockState* next = SlotUnlockStateField();
  if (next == nullptr) return;
  const int count = SlotCount();
  *next = count < MaxSlotCount() ? Tamberlin::Data::UnlockState{false, SlotUnlockCost(count)}
                                 : Tamberlin::Data::UnlockState{true, 0};
}

void SlotProductionSite::TryUnlockAutomaticallyFirstSlot() {
  int* count = SlotCountField();
  // Does nothing once a slot is owned, so repeated calls cannot add another.
  if (count == nullptr || *count > 0) return;
  *count = 1;
  UpdateStateData();
  // Saved at once: a free slot is still a purchase the player must not lose.
  SaveGame();
  // A site that is not open yet starts its cycles when it opens.
  if (!producing) return;
  StartGrowthCycle(0);
  CheckSlotUnlockState();
}

void SlotProductionSite::TryUnlockAutomaticallyFirstSlotWithAnimation(std::function<void()> doneAction) {
  if (SlotCount() > 0) {
    if (doneAction) doneAction();
    return;
  }
  const platform::Ref<SlotProductionSite> self(this);
  // Control passes from the camera's arrival to the unlock, then after 1.5 seconds of real time to
  // the release of the focus and `done`. The delay runs on the guide's component, so it does not
  // depend on the site still existing.
  RegisterFocus(0.0f, Site::ProgressFocusPreWait, [self, done = std::move(doneAction)] {
    if (SlotProductionSite* site = self.Get()) site->TryUnlockAutomaticallyFirstSlot();
    IFocusGuide* guide = IFocusGuide::Current();
    if (guide == nullptr) return;
    platform::Tweens::DelayedCall(
        guide->GuideComponent(), Site::AutomaticFocusReleaseDelay,
        [guide, done] {
          guide->StopCurrentFocus();
          if (done) done();
        },
        true);
  });
}

void SlotProductionSite::OnDestroy() {
  // The price handlers capture `this`, so they are cut off before the base class is torn down.
  slotUnlockRegionSubscription.Dispose();
  ProductionSite::OnDestroy();
}
