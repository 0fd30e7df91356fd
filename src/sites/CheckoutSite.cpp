/*
 * Turns payments into money bundles on a pile and turns the pile back into wallet money. AddMoney
 * splits an amount into bundles and stores each one's worth in HoldingAmount; CollectMoney empties
 * the pile, sums those amounts and credits the hub's data. InitializeConfigAndData supplies the
 * bundle prefab and the worth of a full bundle, and until it has run AddMoney does nothing.
 */
#include "sites/CheckoutSite.h"

#include <algorithm>

#include "agents/VisibilityChecker.h"
#include "platform/render/Camera.h"
#include "core/GameplayManager.h"
#include "data/ItemConfigGroup.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"

void CheckoutSite::Describe(platform::Fields<CheckoutSite>& f) {
  f.Base<Site>()
      .Add("moneyItemContainer", &CheckoutSite::moneyItemContainer)
      .Add("checkoutPoint", &CheckoutSite::checkoutPoint)
      .Add("xIncomeFX", &CheckoutSite::xIncomeFX)
      .Add("visibilityChecker", &CheckoutSite::visibilityChecker);
}

const SiteConfig* CheckoutSite::Config() const { return siteConfig; }

ItemContainer* CheckoutSite::MoneyItemContainer() const { return moneyItemContainer.Get(); }

// Never null: without a wired point the booth's own transform serves, which AboveCheckoutPoint
// relies on.
platform::Transform* CheckoutSite::CheckoutPoint() const {
  if (platform::Transform* point = checkoutPoint.Get()) return point;
  return &Transform();
}

std::string CheckoutSite::Icon() const { return siteConfig != nullptr ? siteConfig->Icon : std::string(); }

void CheckoutSite::PreInitialize() {
  ToggleXIncomeFX(false);
  // A checker is added when none is wired, since IsVisibleToCamera answers false without one and
  // collected money would then vanish without a flight.
  if (visibilityChecker.Get() == nullptr) {
    auto& checker = gameObject().AddComponent<Tamberlin::VisibilityChecker>();
    visibilityChecker = &checker;
  }
}

void CheckoutSite::InitializeConfigAndData() {
  GameplayManager* hub = Hub();
  if (hub == nullptr) return;
  siteConfig = hub->Config().Site.GetCheckoutSiteConfig();
  moneyItemConfig = hub->Config().Item.GetItem(::ItemType::Money);
  const ZoneConfig* zone = hub->CurrentZoneConfig();
  // At least 1: with a unit of 0 the loop in AddMoney would take nothing off the amount and fill
  // the pile with worthless bundles.
  moneyAmountPerUnitItem = std::max(zone != nullptr ? zone->MoneyAmountPerUnitItem : 1, 1);
}

void CheckoutSite::Initialize() {
  Site::Initialize();
  // The leading :: is needed because the member function MoneyItemContainer() hides the class name
  // here.
  if (::MoneyItemContainer* pile = moneyItemContainer.Get()) {
    pile->Initialize(ContainerType::Source, ::ItemType::Money);
  } else {
    platform::Log::Error("the checkout '" + gameObject().Name() + "' has no money pile (field moneyItemContainer)");
  }
}

void CheckoutSite::ToggleXIncomeFX(bool visible) {
  if (platform::GameObject* fx = xIncomeFX.Get()) fx->SetActive(visible);
}

platform::Vector3 CheckoutSite::AboveCheckoutPoint() const {
  return CheckoutPoint()->position() + platform::math::Up;
}

void CheckoutSite::AddMoney(int amount) { AddMoney(amount, AboveCheckoutPoint()); }

void CheckoutSite::AddMoney(int amount, const platform::Vector3& spawnPoint) {
  ::MoneyItemContainer* pile = moneyItemContainer.Get();
  if (pile == nullptr || moneyItemConfig == nullptr) return;
  // With units of 10, an amount of 25 becomes bundles of 10, 10 and 5. A pile that fills up ends
  // the loop and the remaining amount is dropped.
  while (!pile->IsFull() && amount > 0) {
    const int unit = std::min(amount, moneyAmountPerUnitItem);
    Item* item = Item::TakeFromPool(moneyItemConfig->ObjectPrefab, spawnPoint, platform::math::Identity());
    auto* bundle = dynamic_cast<MoneyItem*>(item);
    if (bundle == nullptr) {
      if (item != nullptr) item->DestroyItemCore();
      platform::Log::Error("the money item's prefab makes no money bundle");
      return;
    }
    bundle->HoldingAmount = unit;
    // A refused bundle belongs to no pile, so it is disposed of here.
    if (!pile->AddItem(bundle, ItemMoveOption::Default)) {
      bundle->DestroyItemCore();
      return;
    }
    amount -= unit;
  }
}

Item* CheckoutSite::CreateMoneyItem() {
  if (moneyItemConfig == nullptr) return nullptr;
  return Item::TakeFromPool(moneyItemConfig->ObjectPrefab, AboveCheckoutPoint(), platform::math::Identity());
}

void CheckoutSite::CollectMoney(platform::Transform& collector) {
  ::MoneyItemContainer* pile = moneyItemContainer.Get();
  GameplayManager* hub = Hub();
  // Tested before anything is removed: without a hub the pile would be emptied with no wallet to
  // credit.
  if (pile == nullptr || hub == nullptr) return;
  // Read once, so the whole pile is treated alike: all bundles fly, or all go at once.
  const bool onScreen = IsVisibleToCamera();
  int total = 0;
  Item* item = nullptr;
  while (pile->RemoveItem(item)) {
    auto* bundle = dynamic_cast<MoneyItem*>(item);
    if (bundle == nullptr) continue;
    // Counted before the bundle is destroyed or sent off, so both ways pay the same.
    total += bundle->HoldingAmount;
    if (!onScreen) {
      bundle->DestroyItem(false);
      continue;
    }
    ItemMoveOption option;
    option.Duration = CollectFlightDuration;
    option.Jump = false;
    option.DestroyAfterMove = true;
    bundle->MoveTo(collector, option);
  }
  // Credited before the bundles land: the wallet never waits for a flight.
  if (total > 0) hub->Data().AddMoney(total);
}

bool CheckoutSite::IsVisibleToCamera() {
  Tamberlin::VisibilityChecker* checker = visibilityChecker.Get();
  return checker != nullptr && checker->IsVisible();
}
