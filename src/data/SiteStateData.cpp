/*
 * Maps the saved site records to named fields and chooses the class of a production record from
 * its stored tag. A derived record describes its base first and then its own fields, so the unlock
 * fields common to all sites are listed once. The tag is written from JType() and read back
 * through the table in Subtypes(), so the two must use the same words. Subscriptions and change
 * signals are not described and so are no part of the saved data.
 */
#include "data/SiteStateData.h"

namespace Tamberlin::Data {

// Names SiteStateData as the base, passing over ObservableSiteStateData, because that class adds
// only a signal and no stored field.
void ProductionSiteStateData::Describe(platform::Fields<ProductionSiteStateData>& f) {
  // The tag is computed from the virtual JType() instead of being kept in a member, so it cannot
  // disagree with the class of the record being written.
  f.Base<SiteStateData>().AddComputed("_JType", [](const ProductionSiteStateData& record) -> platform::Json {
    const char* type = record.JType();
    // The base record returns a null pointer, which must not be treated as text; it is written as
    // a JSON null. A grass record gives "Grass".
    return type != nullptr ? platform::Json(type) : platform::Json(nullptr);
  });
}

const platform::SubtypeTable<ProductionSiteStateData>& ProductionSiteStateData::Subtypes() {
  // Each word here must equal what JType() of that class returns. If "Grass" were changed on one
  // side only, saved grass records would be read as base records, without their SlotCount. The
  // table is built on the first call and lives until the program ends, so the reference stays
  // valid.
  static const auto table = platform::SubtypeTable<ProductionSiteStateData>("_JType")
                                .Add<GrassProductionSiteStateData>("Grass")
                                .Add<SeaweedProductionSiteStateData>("Seaweed")
                                .Add<ChickenProductionSiteStateData>("Chicken")
                                .ReadOthersAsBase();
  return table;
}

void SiteStateData::Describe(platform::Fields<SiteStateData>& f) {
  // The strings are the stored names. A member can be renamed freely, but a changed string no
  // longer matches saves written under the old one.
  f.Add("ProgressUnlockAnimationShowed", &SiteStateData::ProgressUnlockAnimationShowed)
      .Add("SiteUnlockState", &SiteStateData::SiteUnlockState);
}

void ZooSiteStateData::Describe(platform::Fields<ZooSiteStateData>& f) {
  f.Base<SiteStateData>()
      .Add("AnimalCount", &ZooSiteStateData::AnimalCount)
      .Add("AllAnimalUnlockedOnce", &ZooSiteStateData::AllAnimalUnlockedOnce)
      .Add("CurrentAnimalUnlockState", &ZooSiteStateData::CurrentAnimalUnlockState)
      .Add("FoodContainerSlotCount", &ZooSiteStateData::FoodContainerSlotCount);
}

void StaffSiteStateData::Describe(platform::Fields<StaffSiteStateData>& f) {
  f.Base<SiteStateData>()
      .Add("StaffCount", &StaffSiteStateData::StaffCount)
      .Add("CurrentAdsWatchCountToHire", &StaffSiteStateData::CurrentAdsWatchCountToHire);
}

// Has no fields of its own, so the save holds just the shared unlock fields.
void StorageSiteStateData::Describe(platform::Fields<StorageSiteStateData>& f) { f.Base<SiteStateData>(); }

void FishingSiteStateData::Describe(platform::Fields<FishingSiteStateData>& f) { f.Base<SiteStateData>(); }

void TransformationSiteStateData::Describe(platform::Fields<TransformationSiteStateData>& f) {
  f.Base<SiteStateData>();
}

void UnlockableWrapperSiteStateData::Describe(platform::Fields<UnlockableWrapperSiteStateData>& f) {
  f.Base<SiteStateData>();
}

void GrassProductionSiteStateData::Describe(platform::Fields<GrassProductionSiteStateData>& f) {
  // The base has to be ProductionSiteStateData, not SiteStateData: that is what adds "_JType",
  // without which the record would come back as a base record.
  f.Base<ProductionSiteStateData>()
      .Add("SlotCount", &GrassProductionSiteStateData::SlotCount)
      .Add("CurrentSlotUnlockState", &GrassProductionSiteStateData::CurrentSlotUnlockState);
}

void SeaweedProductionSiteStateData::Describe(platform::Fields<SeaweedProductionSiteStateData>& f) {
  f.Base<ProductionSiteStateData>()
      .Add("SlotCount", &SeaweedProductionSiteStateData::SlotCount)
      .Add("CurrentSlotUnlockState", &SeaweedProductionSiteStateData::CurrentSlotUnlockState);
}

void ChickenProductionSiteStateData::Describe(platform::Fields<ChickenProductionSiteStateData>& f) {
  // Unlike the unlock states held by value in the other records, this is a shared pointer that
  // starts out null, so code using it has to allow for a record that was never given one.
  f.Base<ProductionSiteStateData>().Add("ProductionIntervalUpgradeState",
                                        &ChickenProductionSiteStateData::ProductionIntervalUpgradeState);
}

}  // namespace Tamberlin::Data
