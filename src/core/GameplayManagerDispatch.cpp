// The zone hub's work tasks for staff: which enclosure to feed and from which
// source, which to clean, which pier to fish at, and the staff count.
#include <memory>
#include <optional>

#include "core/CleanPooTask.h"
#include "core/FeedTask.h"
#include "core/FishingTask.h"
#include "core/GameplayManager.h"
#include "core/IFishingTaskSite.h"
#include "core/IItemSource.h"
#include "core/IRegisteredSite.h"
#include "core/IZooSite.h"
#include "core/ZooSiteInfo.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/Random.h"
#include "platform/core/SmallBlockPool.h"

namespace {

// Watchers first, then hungry animals, then the fuller source. Enclosures of
// one food share one source, so comparing the food count alone keeps this a
// strict weak ordering.
bool GameplayManagerDispatchFeedsFirst(const ZooSiteInfo& a, const ZooSiteInfo& b) {
  if (a.ObservingVisitorCount() != b.ObservingVisitorCount())
    return a.ObservingVisitorCount() > b.ObservingVisitorCount();
  if (a.HungryAnimalCount() != b.HungryAnimalCount()) return a.HungryAnimalCount() > b.HungryAnimalCount();
  return a.FoodCount > b.FoodCount;
}

bool GameplayManagerDispatchCleansFirst(const ZooSiteInfo& a, const ZooSiteInfo& b) {
  if (a.ObservingVisitorCount() != b.ObservingVisitorCount())
    return a.ObservingVisitorCount() > b.ObservingVisitorCount();
  return a.PooCount() > b.PooCount();
}

}  // namespace

bool GameplayManager::IsFeedTaskRankedBefore(const ZooSiteInfo& a, const ZooSiteInfo& b) {
  return GameplayManagerDispatchFeedsFirst(a, b);
}

IItemSource* GameplayManager::FindNonEmptyItemSource(::ItemType itemType) const {
  // The first registered non-empty source of the kind, as FindNonEmptyItemSources
  // chooses, without building the map.
  for (const auto& ref : itemSources) {
    IItemSource* source = ref.Get();
    if (source == nullptr || source->ItemType() != itemType) continue;
    const ItemContainer* container = source->ItemContainer();
    if (container != nullptr && !container->IsEmpty()) return source;
  }
  return nullptr;
}

std::shared_ptr<FeedTask> GameplayManager::GetFeedTask() {
  // The best in one pass: nothing is allocated unless a task is found.
  IZooSite* bestSite = nullptr;
  IItemSource* bestSource = nullptr;
  std::optional<ZooSiteInfo> best;
  for (const auto& ref : zooSites) {
    IZooSite* site = ref.Get();
    if (site == nullptr || site->FeedTaskAssigned || !site->IsFeedStaffNeeded()) continue;
    IItemSource* source = FindNonEmptyItemSource(site->FoodType());
    if (source == nullptr) continue;
    ZooSiteInfo info = site->CollectInfo();
    info.FoodCount = source->ItemContainer()->Count();
    if (best && !GameplayManagerDispatchFeedsFirst(info, *best)) continue;
    best.emplace(info);
    bestSite = site;
    bestSource = source;
  }
  if (bestSite == nullptr) return nullptr;
  return platform::MakePooledShared<FeedTask>(*bestSite, *bestSource);
}

std::shared_ptr<CleanPooTask> GameplayManager::GetCleanPooTask() {
  IZooSite* bestSite = nullptr;
  std::optional<ZooSiteInfo> best;
  for (const auto& ref : zooSites) {
    IZooSite* site = ref.Get();
    if (site == nullptr || site->CleanPooTaskAssigned) continue;
    ZooSiteInfo info = site->CollectInfo();
    if (info.PooCount() <= 0) continue;
    if (best && !GameplayManagerDispatchCleansFirst(info, *best)) continue;
    best.emplace(info);
    bestSite = site;
  }
  if (bestSite == nullptr) return nullptr;
  return platform::MakePooledShared<CleanPooTask>(*bestSite);
}

std::shared_ptr<FishingTask> GameplayManager::GetFishingTask() {
  // Counted first and drawn second, so asking allocates nothing when no pier is free.
  int count = 0;
  for (const auto& ref : fishingSites) {
    const IFishingTaskSite* site = ref.Get();
    if (site != nullptr && site->IsAssignableToFisherStaff()) ++count;
  }
  if (count == 0) return nullptr;
  int pick = platform::Random::Range(0, count);
  for (const auto& ref : fishingSites) {
    IFishingTaskSite* site = ref.Get();
    if (site == nullptr || !site->IsAssignableToFisherStaff()) continue;
    if (pick-- == 0) return platform::MakePooledShared<FishingTask>(*site);
  }
  return nullptr;
}

int GameplayManager::GetStaffCount() const {
  int count = 0;
  for (const auto& ref : activeSites) {
    const IRegisteredSite* site = ref.Get();
    if (site == nullptr || site->SiteType() != SiteType::Staff) continue;
    if (const auto record = data->LoadStaffSiteStateDataPure(site->ID())) count += record->StaffCount;
  }
  return count;
}

void GameplayManager::SetStaffSpeedupState(bool active) {
  BuffStaffSpeedupState = active;
  // Every staff member reads its speed table again, so all switch at once.
  if (data) data->NotifyStaffStateDataChanged();
}
