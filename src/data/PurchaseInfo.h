#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/UpgradeConfig.h"
#include "data/UpgradeState.h"

// Whether something can be bought: the red dots and button states of the
// upgrade and hire popups.
namespace Tamberlin::Data::Purchase {

class IPurchaseInfo {
 public:
  virtual ~IPurchaseInfo() = default;
  // There is still something to buy.
  virtual bool IsObservable() = 0;
  // It can be bought with `moneyAmount`.
  virtual bool IsPurchasable(int moneyAmount) = 0;
};

class IPurchaseInfoProvider {
 public:
  virtual ~IPurchaseInfoProvider() = default;
  virtual std::shared_ptr<IPurchaseInfo> PurchaseInfo() = 0;
};

// The next level of an upgrade table.
class UpgradeItemPurchaseInfo : public IPurchaseInfo {
 public:
  UpgradeItemPurchaseInfo(std::shared_ptr<const UpgradeConfig> upgradeConfig,
                          std::shared_ptr<UpgradeState> upgradeState)
      : upgradeConfig(std::move(upgradeConfig)), upgradeState(std::move(upgradeState)) {}
  bool IsObservable() override { return upgradeState->CurrentUpgradeLevel < upgradeConfig->EntryCount() - 1; }
  bool IsPurchasable(int moneyAmount) override { return moneyAmount >= upgradeState->NextUpgradePrice; }

 private:
  std::shared_ptr<const UpgradeConfig> upgradeConfig;
  std::shared_ptr<UpgradeState> upgradeState;
};

// The next hire of a staff room.
class StaffHireItemPurchaseInfo : public IPurchaseInfo {
 public:
  StaffHireItemPurchaseInfo(std::shared_ptr<const StaffSiteConfig> config,
                            std::shared_ptr<StaffSiteStateData> stateData)
      : config(std::move(config)), stateData(std::move(stateData)) {}
  bool IsObservable() override { return stateData->StaffCount < config->MaxStaffCount; }
  bool IsPurchasable(int moneyAmount) override {
    const auto next = static_cast<size_t>(stateData->StaffCount);
    return next < config->StaffHireCosts.size() && moneyAmount >= config->StaffHireCosts[next];
  }

 private:
  std::shared_ptr<const StaffSiteConfig> config;
  std::shared_ptr<StaffSiteStateData> stateData;
};

// Answers from functions; without one, observable and not purchasable.
class GenericPurchaseInfo : public IPurchaseInfo {
 public:
  std::function<bool()> ObservableFunc;
  std::function<bool(int)> PurchasableFunc;

  bool IsObservable() override { return ObservableFunc ? ObservableFunc() : true; }
  bool IsPurchasable(int moneyAmount) override { return PurchasableFunc ? PurchasableFunc(moneyAmount) : false; }
};

// Several purchases at once. Finished members are dropped for good by
// IsPurchasable, so the group stops being observable once all are finished.
class PurchaseInfoGroup : public IPurchaseInfo {
 public:
  explicit PurchaseInfoGroup(std::vector<std::shared_ptr<IPurchaseInfo>> members)
      : purchaseInfoList(std::move(members)) {}
  bool IsObservable() override { return !purchaseInfoList.empty(); }
  bool IsPurchasable(int moneyAmount) override;
  size_t Count() const { return purchaseInfoList.size(); }

 private:
  std::vector<std::shared_ptr<IPurchaseInfo>> purchaseInfoList;
};

}  // namespace Tamberlin::Data::Purchase
