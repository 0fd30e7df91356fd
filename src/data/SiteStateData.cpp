#include "data/SiteStateData.h"

namespace Tamberlin::Data {

void ProductionSiteStateData::Describe(platform::Fields<ProductionSiteStateData>& f) {
  f.Base<SiteStateData>().AddComputed("_JType", [](const ProductionSiteStateData& record) -> platform::Json {
    const char* type = record.JType();
    return type != nullptr ? platform::Json(type) : platform::Json(nullptr);
  });
}

const platform::SubtypeTable<ProductionSiteStateData>& ProductionSiteStateData::Subtypes() {
  static const auto table = platform::SubtypeTable<ProductionSiteStateData>("_JType")
                                .Add<GrassProductionSiteStateData>("Grass")
                                .Add<SeaweedProductionSiteStateData>("Seaweed")
                                .Add<ChickenProductionSiteStateData>("Chicken")
                                .ReadOthersAsBase();
  return table;
}

}  // namespace Tamberlin::Data
