// The zone hub's side of the fishing piers.
#include "core/GameplayManager.h"
#include "core/IFishingTaskSite.h"
#include "core/IItemSource.h"
#include "core/IRegisteredSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Log.h"

// Takes a pier into the zone as a food source and, where it also supports fishing tasks, as a
// place to work, then turns its basket's empty state into a call for fisher staff.
void GameplayManager::RegisterFishingSite(IRegisteredSite& site) {
  auto* source = dynamic_cast<IItemSource*>(&site);
  if (source == nullptr) {
    platform::Log::Error("a fishing site that offers no fish registered with the zone hub");
    return;
  }
  RegisterFoodSource(*source);
  if (auto* pier = dynamic_cast<IFishingTaskSite*>(&site)) fishingSites.emplace_back(pier);
  ItemContainer* basket = source->ItemContainer();
  if (basket == nullptr) return;
  // Fishers are called on Empty, the mirror of RegisterFoodSource, which calls feeders on the
  // other states.
  basket->ObservableState()
      .Observe()
      .Where([](ItemContainer::ContainerState state) { return state == ItemContainer::ContainerState::Empty; })
      .Subscribe([this] { fisherStaffNeededSubject.OnNext(); })
      .AddTo(*this);
}
