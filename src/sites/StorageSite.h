#pragma once

#include <memory>

#include "core/IItemSource.h"
#include "platform/core/Ref.h"
#include "sites/Site.h"

class StorageSiteConfig;
struct ItemConfig;
namespace Tamberlin::Data {
class StorageSiteStateData;
}

// A shelf of one kind of goods that the delivery truck restocks and the
// keeper and feed staff take from.
class StorageSite : public Site, public IItemSource {
 public:
  ::SiteType SiteType() const override { return ::SiteType::FoodStorage; }
  const SiteConfig* Config() const override;
  Tamberlin::Data::SiteStateData* StateData() const override;

  ::ItemType ItemType() const override { return itemType; }
  ::ItemContainer* ItemContainer() const override;
  platform::Transform* FetchItemPoint() const override;

  // Fills every free place with new goods flying in from the shelf; returns
  // how many were made.
  int FillStorage();

  static void Describe(platform::Fields<StorageSite>& f);

 protected:
  void InitializeConfigAndData() override;
  void Initialize() override;

 public:
  ::ItemType itemType = ::ItemType::RedMeat;
  platform::Ref<::ItemContainer> itemContainer;
  platform::Ref<platform::Transform> fetchItemPoint;

 private:
  const StorageSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::StorageSiteStateData> stateData;
  const ItemConfig* itemConfig = nullptr;
};
