#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AgentTypes.h"
#include "data/IdFields.h"
#include "data/ItemType.h"
#include "data/SiteType.h"
#include "data/UpgradeConfig.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

// The configuration records of the facilities of a zone.
class SiteConfig {
 public:
  virtual ~SiteConfig() = default;

  std::string FriendlyAnalyticName;
  std::string Icon;
  platform::Prefab ObjectPrefab;
  int UnlockCost = 0;  // money to unlock the site

  virtual SiteType Type() const = 0;
  // FriendlyAnalyticName, or the name of Type ("Zoo") when it is empty.
  std::string GetFriendlyName() const;

  static void Describe(platform::Fields<SiteConfig>& f);
};

// Production sites are authored with "$type": "GrassProductionSiteConfig",
// "SeaweedProductionSiteConfig" or "ChickenProductionSiteConfig".
class ProductionSiteConfig : public SiteConfig {
 public:
  UniqueGuidRef ID;

  SiteType Type() const override { return SiteType::FoodProduction; }
  // The item it produces.
  virtual ::ItemType ItemType() const = 0;

  static void Describe(platform::Fields<ProductionSiteConfig>& f);
  static const platform::SubtypeTable<ProductionSiteConfig>& Subtypes();
};

class GrassProductionSiteConfig : public ProductionSiteConfig {
 public:
  float GrassGrowDuration = 0.0f;  // seconds
  int MaxSlotCount = 0;
  std::vector<int> GrassSlotUnlockCosts;  // money per additional slot

  ::ItemType ItemType() const override { return ::ItemType::Grass; }
  static void Describe(platform::Fields<GrassProductionSiteConfig>& f);
};

class SeaweedProductionSiteConfig : public ProductionSiteConfig {
 public:
  float GrassGrowDuration = 0.0f;
  int MaxSlotCount = 0;
  std::vector<int> GrassSlotUnlockCosts;

  ::ItemType ItemType() const override { return ::ItemType::SeaWeed; }
  static void Describe(platform::Fields<SeaweedProductionSiteConfig>& f);
};

class ChickenProductionSiteConfig : public ProductionSiteConfig {
 public:
  int ProductionLimit = 0;                             // capacity of its output container
  FloatUpgradeConfig ProductionIntervalUpgradeConfig;  // seconds between chickens

  ::ItemType ItemType() const override { return ::ItemType::ChickenMeat; }
  static void Describe(platform::Fields<ChickenProductionSiteConfig>& f);
};

class StorageSiteConfig : public SiteConfig {
 public:
  UniqueGuidRef ID;
  ::ItemType ItemType = ::ItemType::Any;

  SiteType Type() const override { return SiteType::FoodStorage; }
  static void Describe(platform::Fields<StorageSiteConfig>& f);
};

class TransformationSiteConfig : public SiteConfig {
 public:
  UniqueGuidRef ID;
  int InputCapacity = 0;
  int OutputCapacity = 0;
  float TransformationDuration = 3.0f;  // seconds, above 0

  SiteType Type() const override { return SiteType::FoodTransform; }
  static void Describe(platform::Fields<TransformationSiteConfig>& f);
};

struct AnimalUnlockInfoEntry {
  int Price = 0;
  bool UseAds = false;  // unlocked by a rewarded advert instead of money
  static void Describe(platform::Fields<AnimalUnlockInfoEntry>& f);
};

class ZooSiteConfig : public SiteConfig {
 public:
  UniqueGuidRef ZooID;
  std::string FriendlyName;
  ::AnimalType AnimalType = ::AnimalType::Pink;
  int MaxAnimalCount = 2;
  int MaxVisitorCount = 4;           // visitors that can watch at the same time
  int FoodContainerMaxCapacity = 3;  // food slots after every slot unlock
  int FoodContainerInitialCapacity = 1;
  std::vector<AnimalUnlockInfoEntry> AnimalUnlockInfos;  // entry n unlocks the (n + 1)-th animal
  float VisitRewardMultiplier = 1.0f;
  std::vector<float> AnimalCountRewardMultiplier{1.0f, 1.1f, 1.2f, 1.3f};  // by animal count - 1
  std::vector<UniqueGuidRef> AnimalProgressUnlockIDs;

  SiteType Type() const override { return SiteType::Zoo; }
  // FriendlyName, or the name of AnimalType when it is empty.
  std::string GetZooSiteName() const;

  static void Describe(platform::Fields<ZooSiteConfig>& f);
};

class CheckoutSiteConfig : public SiteConfig {
 public:
  SiteType Type() const override { return SiteType::Checkout; }
  static void Describe(platform::Fields<CheckoutSiteConfig>& f);
};

class StaffSiteConfig : public SiteConfig {
 public:
  ::StaffType StaffType = ::StaffType::Feed;
  int MaxStaffCount = 0;
  int AdsWatchCountToHire = 3;      // rewarded adverts that hire one instead of paying
  std::vector<int> StaffHireCosts;  // money for the 1st, 2nd, ... hire
  int StaffTempHireDuration = 180;  // seconds of a temporary hire

  SiteType Type() const override { return SiteType::Staff; }
  static void Describe(platform::Fields<StaffSiteConfig>& f);
};

// The price of one wrapper site, where it differs from the shared one.
struct WrapperUnlockCostEntry {
  UniqueGuidRef ID;
  int UnlockCost = 0;
  static void Describe(platform::Fields<WrapperUnlockCostEntry>& f);
};

// One record for every wrapper site; pieces of new ground each have their own
// price in UnlockCosts.
class UnlockableWrapperSiteConfig : public SiteConfig {
 public:
  std::vector<WrapperUnlockCostEntry> UnlockCosts;

  SiteType Type() const override { return SiteType::UnlockableWrapper; }
  // The entry of `id` in UnlockCosts, else UnlockCost.
  int UnlockCostOf(int id) const;
  static void Describe(platform::Fields<UnlockableWrapperSiteConfig>& f);
};

class FishingSiteConfig : public SiteConfig {
 public:
  float FishingDuration = 1.0f;  // seconds

  SiteType Type() const override { return SiteType::Fishing; }
  static void Describe(platform::Fields<FishingSiteConfig>& f);
};
