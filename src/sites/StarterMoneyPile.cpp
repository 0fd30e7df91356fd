/*
 * Prepares a money container as a source when the scene starts and lays pooled bundles on it.
 * Start and outside callers share AddBundles, which prices the bundles from the current zone and
 * stops once the pile is full.
 */
#include "sites/StarterMoneyPile.h"

#include "core/GameplayManager.h"
#include "items/MoneyItem.h"
#include "platform/core/Log.h"

void StarterMoneyPile::Start() {
  MoneyItemContainer* container = pile.Get();
  if (container == nullptr) {
    platform::Log::Error("the starter money pile '" + gameObject().Name() + "' has no pile");
    return;
  }
  container->Initialize(ContainerType::Source, ItemType::Money);
  AddBundles(startBundles);
}

void StarterMoneyPile::AddBundles(int count) {
  MoneyItemContainer* container = pile.Get();
  GameplayManager* hub = GameplayManager::Instance();
  if (container == nullptr || hub == nullptr) return;
  const ItemConfig* record = hub->Config().Item.GetItem(ItemType::Money);
  if (record == nullptr) return;
  const ZoneConfig* zone = hub->CurrentZoneConfig();
  // Read once per call, so every bundle of one batch carries the same amount; with no current zone
  // that amount is 1.
  const int amount = zone != nullptr ? zone->MoneyAmountPerUnitItem : 1;
  for (int i = 0; i < count && !container->IsFull(); ++i) {
    Item* item = Item::TakeFromPool(record->ObjectPrefab, Transform().position(), platform::math::Identity());
    auto* bundle = dynamic_cast<MoneyItem*>(item);
    if (bundle == nullptr) {
      // The pooled object is no money item: it is given up and the batch ends, since the next take
      // would use the same prefab.
      if (item != nullptr) item->DestroyItemCore();
      return;
    }
    bundle->HoldingAmount = amount;
    container->AddItem(bundle, ItemMoveOption::Snap);
  }
}

void StarterMoneyPile::Describe(platform::Fields<StarterMoneyPile>& f) {
  f.Add("pile", &StarterMoneyPile::pile).Add("startBundles", &StarterMoneyPile::startBundles);
}
