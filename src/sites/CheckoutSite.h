#pragma once

#include "core/ICheckoutSite.h"
#include "platform/core/Ref.h"
#include "sites/Site.h"

class CheckoutSiteConfig;
class MoneyItemContainer;
struct ItemConfig;
namespace Tamberlin {
class VisibilityChecker;
}

// The booth where visitors pay. A payment becomes bundles of banknotes, each
// worth at most the zone's money per unit item, flying onto the pile; a full
// pile refuses the rest. Open from the start; it keeps no saved record, and
// neither does the pile: bundles left lying when the zone closes are gone.
// With bundles worth 1 (the savanna), one family's fee can be more than the
// pile holds; what does not fit is lost, so sweeping often pays.
class CheckoutSite : public Site, public ICheckoutSite {
 public:
  static constexpr float CollectFlightDuration = 0.35f;

  CheckoutSite() { unlockable = false; }

  ::SiteType SiteType() const override { return ::SiteType::Checkout; }
  const SiteConfig* Config() const override;
  Tamberlin::Data::SiteStateData* StateData() const override { return nullptr; }

  ItemContainer* MoneyItemContainer() const override;
  platform::Transform* CheckoutPoint() const override;
  std::string Icon() const override;
  void AddMoney(int amount, const platform::Vector3& spawnPoint) override;
  void AddMoney(int amount) override;
  Item* CreateMoneyItem() override;
  void CollectMoney(platform::Transform& collector) override;
  bool IsVisibleToCamera() override;
  int MoneyAmountPerUnitItem() const { return moneyAmountPerUnitItem; }

  // Shows the income-boost mark (the buffs drive it).
  void ToggleXIncomeFX(bool visible);

  static void Describe(platform::Fields<CheckoutSite>& f);

 protected:
  void PreInitialize() override;
  void InitializeConfigAndData() override;
  void Initialize() override;

 private:
  platform::Vector3 AboveCheckoutPoint() const;

 public:
  platform::Ref<::MoneyItemContainer> moneyItemContainer;
  platform::Ref<platform::Transform> checkoutPoint;
  platform::Ref<platform::GameObject> xIncomeFX;
  platform::Ref<Tamberlin::VisibilityChecker> visibilityChecker;

 private:
  const CheckoutSiteConfig* siteConfig = nullptr;
  const ItemConfig* moneyItemConfig = nullptr;
  int moneyAmountPerUnitItem = 1;
};
