/*
 * Keeps the hub's list of enclosures and answers questions about it, such as which one a visitor
 * could see next and how many visit slots are free. RegisterZooSite fills the list and passes each
 * enclosure's feeding and cleaning signals on to two subjects shared by the whole hub. The queries
 * skip references that no longer lead to an enclosure.
 */
#include <algorithm>

#include "core/GameplayManager.h"
#include "core/IRegisteredSite.h"
#include "core/IZooSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Random.h"

std::vector<IZooSite*> GameplayManager::AllZooSites() const {
  std::vector<IZooSite*> sites;
  sites.reserve(zooSites.size());
  for (const auto& ref : zooSites) {
    if (IZooSite* site = ref.Get()) sites.push_back(site);
  }
  return sites;
}

IZooSite* GameplayManager::GetRandomUnvisitedZooSite(const std::set<const IZooSite*>& visitedZooSites) const {
  // Counted first and drawn second, so choosing allocates nothing.
  const auto candidate = [&visitedZooSites](const IZooSite* site) {
    return site != nullptr && site->CanBeVisited() && !visitedZooSites.contains(site);
  };
  int count = 0;
  for (const auto& ref : zooSites) count += candidate(ref.Get()) ? 1 : 0;
  if (count == 0) return nullptr;
  int pick = platform::Random::Range(0, count);
  for (const auto& ref : zooSites) {
    IZooSite* site = ref.Get();
    if (!candidate(site)) continue;
    // The countdown moves only on candidates: with pick at 2, two of them are passed over and the
    // third is returned.
    if (pick-- == 0) return site;
  }
  return nullptr;
}

int GameplayManager::GetTotalAvailableVisitSlotCount() const {
  int total = 0;
  for (const auto& ref : zooSites) {
    if (const IZooSite* site = ref.Get(); site != nullptr && site->HasAnimal())
      total += std::max(site->GetAvailableVisitSlotCount(), 0);
  }
  return total;
}

void GameplayManager::RegisterZooSite(IZooSite& site) {
  zooSites.emplace_back(site);
  site.FeedStaffNeededObservable().Subscribe([this] { feedStaffNeededSubject.OnNext(); }).AddTo(*this);
  // An enclosure without a poo container is still registered; it just never raises the cleaning
  // signal.
  if (ItemContainer* poo = site.PooContainer()) {
    poo->ObservableState()
        .Observe()
        .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
        .Subscribe([this] { cleanPooStaffNeededSubject.OnNext(); })
        .AddTo(*this);
  }
}
