// The enclosure's two ways to grow: animals bought one at a time behind
// their progress gates, and trough slots unlocked by rewarded adverts.
#include <algorithm>
#include <string>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"
#include "player/ActionInteractRegion.h"
#include "player/AnimalUnlockRegion.h"
#include "player/UnlockInteractRegion.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "sites/LockModel.h"
#include "sites/ZooSite.h"

namespace {
constexpr std::string_view ZooSiteUnlockAnimalPlacement = "UnlockAnimal";
constexpr std::string_view ZooSiteUnlockTroughSlotPlacement = "UnlockFoodContainerSlot";
constexpr float ZooSitePadlockVanishDelay = 0.5f;
}  // namespace

// Fills the record's offer for the next place, working from the saved AnimalCount rather than from
// the live animals. Each call overwrites the stored price, so calling it while an animal is half
// paid puts the price back to the table's unless a paused price waits for that place.
void ZooSite::UpdateStateData() {
  if (!stateData || zooSiteConfig == nullptr) return;
  const int count = stateData->AnimalCount;
  const int max = EffectiveMaxAnimalCount();
  if (count < max) {
    // A place given up while partly paid (an animal stolen in front of it)
    // takes up its remaining price again once it is the next one.
    if (auto kept = pausedAnimalPrices.find(count); kept != pausedAnimalPrices.end()) {
      // A paused price serves once: it is moved into the record and erased, so the next refresh
      // for this place reads the table.
      stateData->CurrentAnimalUnlockState = {false, kept->second};
      pausedAnimalPrices.erase(kept);
      return;
    }
    // Places beyond the table reuse its last entry: with 3 entries and 5 animals, min(5, 2) picks
    // entry 2. An empty table gives price 0.
    const auto& infos = zooSiteConfig->AnimalUnlockInfos;
    const int tablePrice =
        infos.empty() ? 0 : infos[static_cast<size_t>(std::min(count, static_cast<int>(infos.size()) - 1))].Price;
    stateData->CurrentAnimalUnlockState = {false, tablePrice};
  } else {
    // The pen is full, so nothing is on offer. AllAnimalUnlockedOnce is not cleared by the branch
    // above, so here it survives a later drop in the count.
    stateData->CurrentAnimalUnlockState = {true, 0};
    stateData->AllAnimalUnlockedOnce = true;
  }
}

// Unsubscribes before destroying, so the region cannot report a price or a completion while it
// goes away. Calling it with no region out does nothing more than drop the subscription.
void ZooSite::ReleaseAnimalUnlockRegion() {
  animalUnlockRegionSubscription.Dispose();
  if (platform::GameObject* region = animalUnlockRegion.Get()) platform::Destroy(*region);
  animalUnlockRegion.Reset();
}

// Restarts the offer for the next animal. Region, progress wait and pending check are all dropped
// before the full-pen test, so a full pen ends up with none of them.
void ZooSite::CheckAnimalUnlockState(bool delayUpdate) {
  ReleaseAnimalUnlockRegion();
  animalProgressUnlockSubscription.Dispose();
  animalUnlockStateCheck.Kill();
  if (!stateData || AnimalCount() >= EffectiveMaxAnimalCount()) return;
  if (!delayUpdate) {
    WaitForAnimalProgress();
    return;
  }
  // One pending check at most: a newer one replaces it.
  animalUnlockStateCheck =
      platform::Tweens::DelayedCall(*this, NextAnimalOfferDelay, [this] { WaitForAnimalProgress(); });
}

// Waits until the progress level reaches the gate of the next animal, then puts its region out.
// With two gates listed, animal index 2 has no gate and keeps a required level of 0.
void ZooSite::WaitForAnimalProgress() {
  GameplayManager* hub = Hub();
  if (hub == nullptr || zooSiteConfig == nullptr) return;
  const int index = AnimalCount();
  int required = 0;
  const auto& gates = zooSiteConfig->AnimalProgressUnlockIDs;
  // Animals beyond the listed gates are offered without one.
  if (index < static_cast<int>(gates.size()))
    required = hub->Config()
                   .ProgressUnlockConfig.GetProgressUnlockInfo(gates[static_cast<size_t>(index)].Value.Value())
                   .RequiredProgressLevel;
  animalProgressUnlockSubscription.Dispose();
  // First lets a single level through, so one wait puts out at most one region however often
  // progress rises afterwards.
  animalProgressUnlockSubscription = hub->Data()
                                         .UnlockProgressObservable()
                                         .First([required](int level) { return level >= required; })
                                         .Subscribe([this] {
                                           // Read when the level arrives, not when the wait began,
                                           // because the record may have changed in between.
                                           if (stateData && !stateData->CurrentAnimalUnlockState.Unlocked)
                                             SpawnAnimalUnlockRegion();
                                         })
                                         .AddTo(*this);
}

// Puts out the region for the next animal: an advert region or a priced one, as the table entry
// says. The index is clamped as in UpdateStateData, so the kind of offer and its price come from
// the same entry.
void ZooSite::SpawnAnimalUnlockRegion() {
  if (zooSiteConfig == nullptr || !stateData) return;
  const int index = AnimalCount();
  const auto& infos = zooSiteConfig->AnimalUnlockInfos;
  if (infos.empty()) return;
  const AnimalUnlockInfoEntry& entry = infos[static_cast<size_t>(std::min(index, static_cast<int>(infos.size()) - 1))];
  ReleaseAnimalUnlockRegion();
  platform::Transform* point =
      unlockInteractRegionPoint.Get() != nullptr ? unlockInteractRegionPoint.Get() : &Transform();
  const platform::Ref<ZooSite> self(this);
  if (entry.UseAds) {
    platform::GameObject* made = platform::Instantiate(unlockWithAdsInteractRegionPrefab, point);
    auto* region = made != nullptr ? made->GetComponent<ActionInteractRegion>() : nullptr;
    if (region == nullptr) {
      if (made != nullptr) platform::Destroy(*made);
      platform::Log::Error("the enclosure '" + gameObject().Name() + "' has no advert region for its next animal");
      return;
    }
    // Stored only once the component is found; a prefab without it is destroyed above and leaves
    // no region recorded.
    animalUnlockRegion = made;
    if (auto* icon = made->GetComponentInChildren<AnimalUnlockRegion>(true)) {
      platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
      const AnimalConfig* config = AnimalConfigAt(index);
      if (ui != nullptr && config != nullptr && !config->Icon.empty())
        icon->SetAnimalIcon(ui->icons().Emoji(config->Icon));
    }
    region->SetFXSpawnPoint(animalUnlockFXSpawnPoint.Get());
    // The advert may finish after the region or the whole pen is gone, so the callbacks hold Refs
    // and check them instead of keeping raw pointers.
    const platform::Ref<ActionInteractRegion> regionRef(region);
    animalUnlockRegionSubscription =
        region->HoldCompletedObservable()
            .Subscribe([self, regionRef, index] {
              AdManager::ShowRewardedAds(ZooSiteUnlockAnimalPlacement, [self, regionRef, index] {
                ZooSite* site = self.Get();
                // The reward counts only for the place it was offered for: if index 2 was offered
                // and the pen holds 3 animals by now, nothing is added.
                if (site == nullptr || site->AnimalCount() != index) return;
                if (ActionInteractRegion* r = regionRef.Get()) {
                  r->PlayTriggerFX();
                  r->Destroy();
                }
                site->OnAnimalUnlocked(index);
                AnalyticManager::LogEvent("unlock_animal_with_ads", {{"animal_index", std::to_string(index)}});
              });
            })
            .AddTo(*this);
    region->Show();
    return;
  }
  if (entry.Price <= 0) return;  // handed out another way (the tutorial)
  platform::GameObject* made = platform::Instantiate(unlockInteractRegionPrefab, point);
  auto* region = made != nullptr ? made->GetComponent<UnlockInteractRegion>() : nullptr;
  if (region == nullptr) {
    if (made != nullptr) platform::Destroy(*made);
    platform::Log::Error("the enclosure '" + gameObject().Name() + "' has no unlock region for its next animal");
    return;
  }
  animalUnlockRegion = made;
  // Starts from the record, not from entry.Price: an animal listed at 500 with 200 still to pay
  // opens at 200.
  region->Initialize(stateData->CurrentAnimalUnlockState.UnlockPrice);
  region->SetFXSpawnPoint(animalUnlockFXSpawnPoint.Get());
  const platform::Ref<UnlockInteractRegion> regionRef(region);
  animalUnlockRegionSubscription = region->PriceObservable()
                                       .Subscribe(
                                           [this](int price) {
                                             // Kept in the record: a half-paid animal keeps its remaining price.
                                             if (stateData) stateData->CurrentAnimalUnlockState.UnlockPrice = price;
                                           },
                                           [this, regionRef, index] {
                                             if (UnlockInteractRegion* r = regionRef.Get()) r->Destroy();
                                             // The same guard as for adverts: a completed payment
                                             // adds an animal only while the offered place is
                                             // still the next one.
                                             if (AnimalCount() == index) OnAnimalUnlocked(index);
                                           })
                                       .AddTo(*this);
}

// Shared end of both offers. The animal is added first; if that fails, neither progress nor the
// analytics event follows.
void ZooSite::OnAnimalUnlocked(int animalIndex) {
  if (!stateData) return;
  if (!AddAnimalAtRuntime()) return;
  GameplayManager* hub = Hub();
  if (hub != nullptr && zooSiteConfig != nullptr &&
      animalIndex < static_cast<int>(zooSiteConfig->AnimalProgressUnlockIDs.size())) {
    const ProgressUnlockInfo info = hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(
        zooSiteConfig->AnimalProgressUnlockIDs[static_cast<size_t>(animalIndex)].Value.Value());
    // Moves progress one past the gate of the animal just added: a gate at level 4 reports level
    // 5.
    if (info.CanUpdateProgress) hub->Data().UpdateUnlockProgress(info.RequiredProgressLevel + 1);
  }
  const std::string name = zooSiteConfig != nullptr && !zooSiteConfig->FriendlyName.empty()
                               ? zooSiteConfig->FriendlyName
                               : std::string(platform::EnumName(animalType));
  AnalyticManager::LogEvent("unlock_animal", {{"site_name", name}, {"count", std::to_string(AnimalCount())}});
}

// Refreshes padlocks and the advert offer for the next trough slot. The region is a lasting part
// of the pen, so it is hidden and shown again, not destroyed like the animal one. Padlocks are
// refreshed before the early returns, so they are right even with no region or a full trough.
void ZooSite::CheckFoodContainerSlotUnlockState() {
  foodContainerSlotUnlockRegionSubscription.Dispose();
  ActionInteractRegion* region = foodContainerSlotUnlockInteractRegion.Get();
  if (region != nullptr) region->Hide();
  UpdateFoodContainerSlotLocks();
  if (!stateData || zooSiteConfig == nullptr || region == nullptr) return;
  if (stateData->FoodContainerSlotCount >= EffectiveTroughCapacity(zooSiteConfig->FoodContainerMaxCapacity)) return;
  const platform::Ref<ZooSite> self(this);
  foodContainerSlotUnlockRegionSubscription =
      region->HoldCompletedObservable()
          .Subscribe([self] {
            AdManager::ShowRewardedAds(ZooSiteUnlockTroughSlotPlacement, [self] {
              if (ZooSite* site = self.Get()) site->OnFoodContainerSlotUnlocked();
            });
          })
          .AddTo(*this);
  region->Show();
}

void ZooSite::UpdateFoodContainerSlotLocks() {
  if (!stateData || zooSiteConfig == nullptr) return;
  const int max = EffectiveTroughCapacity(zooSiteConfig->FoodContainerMaxCapacity);
  for (size_t i = 0; i < foodContainerSlotLocks.size(); ++i) {
    LockModel* lock = foodContainerSlotLocks[i].Get();
    if (lock == nullptr) continue;
    const int slot = static_cast<int>(i);
    // Padlocks go from open slots and from slots the trough can never reach. With 2 slots open, a
    // maximum of 4 and 6 padlocks, numbers 2 and 3 stay while 0, 1, 4 and 5 vanish.
    if (slot >= max || slot < stateData->FoodContainerSlotCount) {
      lock->Vanish(ZooSitePadlockVanishDelay);
    } else {
      lock->gameObject().SetActive(true);
    }
  }
}

void ZooSite::OnFoodContainerSlotUnlocked() {
  if (!stateData || zooSiteConfig == nullptr) return;
  // Checked again on reward, since the count may have reached the limit while the advert ran.
  if (stateData->FoodContainerSlotCount >= EffectiveTroughCapacity(zooSiteConfig->FoodContainerMaxCapacity)) return;
  foodContainerSlotUnlockRegionSubscription.Dispose();
  if (ActionInteractRegion* region = foodContainerSlotUnlockInteractRegion.Get()) {
    region->PlayTriggerFX();
    region->Hide();
  }
  // Raised before saving so that the save holds the new slot; the trough's capacity and the
  // padlocks below are then derived from the same count.
  stateData->FoodContainerSlotCount += 1;
  SaveGame();
  if (ItemContainer* trough = foodContainer.Get())
    trough->SetCapacity(EffectiveTroughCapacity(stateData->FoodContainerSlotCount), true);
  UpdateFoodContainerSlotLocks();
  // Replaces a check still pending, so the next slot is offered once, after the full delay from
  // the latest unlock.
  foodContainerSlotCheck.Kill();
  foodContainerSlotCheck = platform::Tweens::DelayedCall(
      *this, NextTroughSlotOfferDelay, [this] { CheckFoodContainerSlotUnlockState(); }, true);
}
