/*
 * Registers the data names of every kind of site record and supplies their fallback names and
 * costs. A derived record first pulls in its parent's fields through Base and then adds its own,
 * so a field added to SiteConfig reaches all the sites. Production sites come in several kinds,
 * and the Subtypes table ties each kind's tag in the data to its class. Durations that must be
 * above zero carry a check beside their field.
 */
#include "data/SiteConfig.h"

namespace {

// A machine or pier timed by 0 s would divide its animation by zero or work every frame.
bool SiteConfigPositiveSeconds(const float& seconds) { return seconds > 0.0f; }
// Shared by both checked durations, so its wording must fit any field that uses
// SiteConfigPositiveSeconds.
constexpr const char* SiteConfigPositiveSecondsNeed = "a number of seconds above 0";

}  // namespace

// An empty name falls back to the name of the site's type, so sites of one type without names of
// their own all share it.
std::string SiteConfig::GetFriendlyName() const {
  return FriendlyAnalyticName.empty() ? std::string(platform::EnumName(Type())) : FriendlyAnalyticName;
}

// Falls back to the animal type's name, not to FriendlyAnalyticName, which is a separate field.
std::string ZooSiteConfig::GetZooSiteName() const {
  return FriendlyName.empty() ? std::string(platform::EnumName(AnimalType)) : FriendlyName;
}

const platform::SubtypeTable<ProductionSiteConfig>& ProductionSiteConfig::Subtypes() {
  // Built once, on the first call, and shared afterwards. The strings are the values of "$type" in
  // the data, so they must stay as they are when a class is renamed, and a new kind of production
  // site needs a line here.
  static const auto table = platform::SubtypeTable<ProductionSiteConfig>("$type")
                                .Add<GrassProductionSiteConfig>("GrassProductionSiteConfig")
                                .Add<SeaweedProductionSiteConfig>("SeaweedProductionSiteConfig")
                                .Add<ChickenProductionSiteConfig>("ChickenProductionSiteConfig");
  return table;
}

void SiteConfig::Describe(platform::Fields<SiteConfig>& f) {
  f.Add("FriendlyAnalyticName", &SiteConfig::FriendlyAnalyticName)
      .Add("Icon", &SiteConfig::Icon)
      .Add("ObjectPrefab", &SiteConfig::ObjectPrefab)
      .Add("UnlockCost", &SiteConfig::UnlockCost);
}

void ProductionSiteConfig::Describe(platform::Fields<ProductionSiteConfig>& f) {
  // The grass, seaweed and chicken records all get ID, and the SiteConfig fields, through this
  // step.
  f.Base<SiteConfig>().Add("ID", &ProductionSiteConfig::ID);
}

void GrassProductionSiteConfig::Describe(platform::Fields<GrassProductionSiteConfig>& f) {
  f.Base<ProductionSiteConfig>()
      .Add("GrassGrowDuration", &GrassProductionSiteConfig::GrassGrowDuration)
      .Add("MaxSlotCount", &GrassProductionSiteConfig::MaxSlotCount)
      .Add("GrassSlotUnlockCosts", &GrassProductionSiteConfig::GrassSlotUnlockCosts);
}

// Uses the same three names as the grass record, "GrassGrowDuration" included, so only the "$type"
// tag tells the two apart.
void SeaweedProductionSiteConfig::Describe(platform::Fields<SeaweedProductionSiteConfig>& f) {
  f.Base<ProductionSiteConfig>()
      .Add("GrassGrowDuration", &SeaweedProductionSiteConfig::GrassGrowDuration)
      .Add("MaxSlotCount", &SeaweedProductionSiteConfig::MaxSlotCount)
      .Add("GrassSlotUnlockCosts", &SeaweedProductionSiteConfig::GrassSlotUnlockCosts);
}

void ChickenProductionSiteConfig::Describe(platform::Fields<ChickenProductionSiteConfig>& f) {
  f.Base<ProductionSiteConfig>()
      .Add("ProductionLimit", &ChickenProductionSiteConfig::ProductionLimit)
      .Add("ProductionIntervalUpgradeConfig", &ChickenProductionSiteConfig::ProductionIntervalUpgradeConfig);
}

void StorageSiteConfig::Describe(platform::Fields<StorageSiteConfig>& f) {
  // The member ItemType has the same name as its enum, so here the qualified name means the
  // member.
  f.Base<SiteConfig>().Add("ID", &StorageSiteConfig::ID).Add("ItemType", &StorageSiteConfig::ItemType);
}

// The duration check is a plain "above 0" comparison, so zero, negative and NaN values all fail
// it.
void TransformationSiteConfig::Describe(platform::Fields<TransformationSiteConfig>& f) {
  f.Base<SiteConfig>()
      .Add("ID", &TransformationSiteConfig::ID)
      .Add("InputCapacity", &TransformationSiteConfig::InputCapacity)
      .Add("OutputCapacity", &TransformationSiteConfig::OutputCapacity)
      .Add("TransformationDuration", &TransformationSiteConfig::TransformationDuration, SiteConfigPositiveSeconds,
           SiteConfigPositiveSecondsNeed);
}

void AnimalUnlockInfoEntry::Describe(platform::Fields<AnimalUnlockInfoEntry>& f) {
  f.Add("Price", &AnimalUnlockInfoEntry::Price).Add("UseAds", &AnimalUnlockInfoEntry::UseAds);
}

void ZooSiteConfig::Describe(platform::Fields<ZooSiteConfig>& f) {
  // The identifier is stored as "ZooID" here, where the production, storage and transformation
  // records use "ID".
  f.Base<SiteConfig>()
      .Add("ZooID", &ZooSiteConfig::ZooID)
      .Add("FriendlyName", &ZooSiteConfig::FriendlyName)
      .Add("AnimalType", &ZooSiteConfig::AnimalType)
      .Add("MaxAnimalCount", &ZooSiteConfig::MaxAnimalCount)
      .Add("MaxVisitorCount", &ZooSiteConfig::MaxVisitorCount)
      .Add("FoodContainerMaxCapacity", &ZooSiteConfig::FoodContainerMaxCapacity)
      .Add("FoodContainerInitialCapacity", &ZooSiteConfig::FoodContainerInitialCapacity)
      .Add("AnimalUnlockInfos", &ZooSiteConfig::AnimalUnlockInfos)
      .Add("VisitRewardMultiplier", &ZooSiteConfig::VisitRewardMultiplier)
      .Add("AnimalCountRewardMultiplier", &ZooSiteConfig::AnimalCountRewardMultiplier)
      .Add("AnimalProgressUnlockIDs", &ZooSiteConfig::AnimalProgressUnlockIDs);
}

void CheckoutSiteConfig::Describe(platform::Fields<CheckoutSiteConfig>& f) { f.Base<SiteConfig>(); }

// StaffHireCosts is indexed by the number already hired: with 2 staff, entry 2 is the price of the
// third. StaffHireItemPurchaseInfo treats a hire without an entry as not purchasable, so the list
// needs MaxStaffCount entries for all hires to be buyable.
void StaffSiteConfig::Describe(platform::Fields<StaffSiteConfig>& f) {
  f.Base<SiteConfig>()
      .Add("StaffType", &StaffSiteConfig::StaffType)
      .Add("MaxStaffCount", &StaffSiteConfig::MaxStaffCount)
      .Add("AdsWatchCountToHire", &StaffSiteConfig::AdsWatchCountToHire)
      .Add("StaffHireCosts", &StaffSiteConfig::StaffHireCosts)
      .Add("StaffTempHireDuration", &StaffSiteConfig::StaffTempHireDuration);
}

void WrapperUnlockCostEntry::Describe(platform::Fields<WrapperUnlockCostEntry>& f) {
  f.Add("ID", &WrapperUnlockCostEntry::ID).Add("UnlockCost", &WrapperUnlockCostEntry::UnlockCost);
}

void UnlockableWrapperSiteConfig::Describe(platform::Fields<UnlockableWrapperSiteConfig>& f) {
  // UnlockCosts adds prices by identifier to the single UnlockCost that comes from SiteConfig;
  // both names may appear in one record.
  f.Base<SiteConfig>().Add("UnlockCosts", &UnlockableWrapperSiteConfig::UnlockCosts);
}

// The first matching entry wins, and the site's own UnlockCost serves the rest. With UnlockCost
// 500 and an entry of 200 for identifier 7, 7 costs 200 and 8 costs 500. An entry of 0 is returned
// as 0 and does not fall back.
int UnlockableWrapperSiteConfig::UnlockCostOf(int id) const {
  for (const WrapperUnlockCostEntry& entry : UnlockCosts) {
    if (entry.ID.Value.Value() == id) return entry.UnlockCost;
  }
  return UnlockCost;
}

void FishingSiteConfig::Describe(platform::Fields<FishingSiteConfig>& f) {
  // Fishing has the same lower bound as a transformation, so a duration of 0 fails here too.
  f.Base<SiteConfig>().Add("FishingDuration", &FishingSiteConfig::FishingDuration, SiteConfigPositiveSeconds,
                           SiteConfigPositiveSecondsNeed);
}
