// The zone hub's answers to staff looking for work: food sources, trash
// bins and idle points. Only open sites are considered.
#include <algorithm>

#include <glm/geometric.hpp>

#include "core/GameplayManager.h"
#include "core/IItemSource.h"
#include "core/ITrashBinSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Transform.h"
#include "util/Utils.h"

// Takes in food sources and answers staff queries over the hub's lists of sources, bins and idle
// points. Registering a source also links its container to the signal that calls feeding staff.
// The source and bin queries read the references afresh on each call and skip null ones.
void GameplayManager::RegisterFoodSource(IItemSource& source) {
  const platform::InterfaceRef<IItemSource> ref(source);
  if (!ref) return;  // only scene objects can be followed
  itemSources.push_back(ref);
  ItemContainer* container = source.ItemContainer();
  if (container == nullptr) return;
  // Repeats are dropped before Empty is filtered out, so a container that empties and returns to
  // the same non-empty state signals again; in the other order that second signal would be lost.
  container->ObservableState()
      .Observe()
      .DistinctUntilChanged()
      .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
      .Subscribe([this] { feedStaffNeededSubject.OnNext(); })
      .AddTo(*this);
}

std::vector<IItemSource*> GameplayManager::ItemSources() const {
  std::vector<IItemSource*> sources;
  for (const auto& ref : itemSources) {
    if (IItemSource* source = ref.Get()) sources.push_back(source);
  }
  return sources;
}

bool GameplayManager::HasStorageSite() const {
  return std::ranges::any_of(itemSources, [](const auto& ref) { return ref.Get() != nullptr; });
}

bool GameplayManager::IsStorageSiteValid(const IItemSource& storageSite) const {
  return std::ranges::any_of(itemSources, [&storageSite](const auto& ref) { return ref.Get() == &storageSite; });
}

std::map<ItemType, IItemSource*> GameplayManager::FindNonEmptyItemSources() const {
  std::map<ItemType, IItemSource*> sources;
  for (const auto& ref : itemSources) {
    IItemSource* source = ref.Get();
    if (source == nullptr) continue;
    const ItemContainer* container = source->ItemContainer();
    if (container == nullptr || container->IsEmpty()) continue;
    // try_emplace keeps the first entry, so of two filled sources of one type the earlier
    // registered wins.
    sources.try_emplace(source->ItemType(), source);
  }
  return sources;
}

ITrashBinSite* GameplayManager::GetClosestTrashBinSite(const platform::Vector3& fromPosition) const {
  ITrashBinSite* closest = nullptr;
  float best = 0.0f;
  for (const auto& ref : trashBinSites) {
    ITrashBinSite* bin = ref.Get();
    if (bin == nullptr) continue;
    const platform::Vector3 offset = bin->AgentStopPoint().position() - fromPosition;
    // Squared length ranks bins as true distance would, without a root: an offset of (3, 0, 4)
    // gives 25.
    const float distance = glm::dot(offset, offset);
    // The null test admits the first bin, since no squared distance is below the starting 0; on a
    // tie the earlier bin stays.
    if (closest == nullptr || distance < best) {
      closest = bin;
      best = distance;
    }
  }
  return closest;
}

bool GameplayManager::GetRandomAgentIdlePoint(platform::Vector3& randomPoint) const {
  const platform::Vector3* point = Utils::GetRandom(agentIdlePoints);
  // With no idle points the caller's randomPoint is left untouched.
  if (point == nullptr) return false;
  randomPoint = *point;
  return true;
}
