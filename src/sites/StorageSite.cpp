/*
 * Keeps a container of one item type as a source that others take from, and refills it on request.
 * InitializeConfigAndData finds the site record and the item record, Initialize then prepares the
 * container, and FillStorage needs both the item record and the container to make goods.
 */
#include "sites/StorageSite.h"

#include "core/GameplayManager.h"
#include "data/ItemConfigGroup.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Prefab.h"
#include "platform/data/Fields.h"

void StorageSite::Describe(platform::Fields<StorageSite>& f) {
  f.Base<Site>()
      .Add("itemType", &StorageSite::itemType)
      .Add("itemContainer", &StorageSite::itemContainer)
      .Add("fetchItemPoint", &StorageSite::fetchItemPoint);
}

const SiteConfig* StorageSite::Config() const { return config; }

Tamberlin::Data::SiteStateData* StorageSite::StateData() const { return stateData.get(); }

::ItemContainer* StorageSite::ItemContainer() const { return itemContainer.Get(); }

platform::Transform* StorageSite::FetchItemPoint() const {
  // An unset point falls back to the shelf's own transform, so callers get a usable pointer either
  // way.
  if (platform::Transform* point = fetchItemPoint.Get()) return point;
  return &Transform();
}

void StorageSite::InitializeConfigAndData() {
  GameplayManager* hub = Hub();
  if (hub == nullptr) return;
  auto loaded = hub->Data().LoadStorageSiteStateData(itemType, identifier);
  config = loaded.config;
  stateData = loaded.state;
  itemConfig = hub->Config().Item.GetItem(itemType);
  // Only reported: the item record is looked up on its own, and FillStorage checks that one, not
  // this.
  if (config == nullptr) {
    platform::Log::Error("the storage '" + gameObject().Name() + "' has no configuration for its identifier " +
                         std::to_string(identifier.Value.Value()) + " and item " + std::string(platform::EnumName(itemType)));
  }
}

void StorageSite::Initialize() {
  Site::Initialize();
  ::ItemContainer* container = itemContainer.Get();
  if (container == nullptr) {
    platform::Log::Error("the storage '" + gameObject().Name() + "' has no container (field itemContainer)");
    return;
  }
  container->Initialize(ContainerType::Source, itemType);
}

int StorageSite::FillStorage() {
  ::ItemContainer* container = itemContainer.Get();
  if (container == nullptr || itemConfig == nullptr) return 0;
  // Worked out before the loop because each added item changes the count: capacity 12 with 9 held
  // gives 3 rounds.
  const int missing = container->Capacity() - container->Count();
  int made = 0;
  for (int i = 0; i < missing; ++i) {
    // Goods come from the shared pool: every delivery would otherwise build
    // them anew, and the eaten and binned ones go back to it.
    Item* item = Item::TakeFromPool(itemConfig->ObjectPrefab, Transform().position(), platform::math::Identity());
    if (item == nullptr) {
      platform::Log::Error("the storage '" + gameObject().Name() + "' cannot make its goods");
      break;
    }
    if (!container->AddItem(item, ItemMoveOption::Default)) {
      // A refused item belongs to no container, so it is given up here and left out of the
      // returned number.
      item->DestroyItemCore();
      break;
    }
    ++made;
  }
  return made;
}
