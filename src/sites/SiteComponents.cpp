/*
 * Ties the class of each placeable site, unlock animation, produce model and helper to the text
 * name under which the component registry knows it. The work is one flat run of independent calls
 * on the registry passed in, with no state kept here and no call using the result of another. The
 * header of a class has to be included because the template call needs its full definition, not a
 * forward declaration.
 */
#include "sites/SiteComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "sites/CheckoutSite.h"
#include "sites/ChickenMeatProductionSite.h"
#include "sites/ChickenTransformationSite.h"
#include "sites/DeliveryTruck.h"
#include "sites/DeliveryTruckConfig.h"
#include "sites/ExpandRootSiteUnlockAnimation.h"
#include "sites/FishingSite.h"
#include "sites/GrassProductionSite.h"
#include "sites/GrassTransformationSite.h"
#include "sites/LockModel.h"
#include "sites/ModelAnimator.h"
#include "sites/PolymorphChicken.h"
#include "sites/PolymorphGrass.h"
#include "sites/PolymorphSeaweed.h"
#include "sites/RegionOverview.h"
#include "sites/RisingRootSiteUnlockAnimation.h"
#include "sites/SeaweedProductionSite.h"
#include "sites/StarterMoneyPile.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/SushiTransformationSite.h"
#include "sites/TrashBinSite.h"
#include "sites/UnlockableWrapperSite.h"
#include "sites/ZooSite.h"

// Abstract bases such as SlotProductionSite and SiteUnlockAnimation are left out, since only a
// concrete class can be created from its name; their subclasses are listed instead. A new
// component needs both its include above and a line here. The name is a separate literal, so
// renaming a class does not change it, and the text must stay equal to what scenes and prefabs
// use.
void RegisterSiteComponents(platform::ComponentRegistry& registry) {
  registry.Register<UnlockableWrapperSite>("UnlockableWrapperSite");
  registry.Register<GrassProductionSite>("GrassProductionSite");
  registry.Register<SeaweedProductionSite>("SeaweedProductionSite");
  registry.Register<ChickenMeatProductionSite>("ChickenMeatProductionSite");
  registry.Register<TrashBinSite>("TrashBinSite");
  registry.Register<StaffSite>("StaffSite");
  registry.Register<LockModel>("LockModel");
  registry.Register<ExpandRootSiteUnlockAnimation>("ExpandRootSiteUnlockAnimation");
  registry.Register<RisingRootSiteUnlockAnimation>("RisingRootSiteUnlockAnimation");
  registry.Register<RegionOverview>("RegionOverview");
  registry.Register<PolymorphGrass>("PolymorphGrass");
  registry.Register<PolymorphSeaweed>("PolymorphSeaweed");
  registry.Register<PolymorphChicken>("PolymorphChicken");
  registry.Register<ModelAnimator>("ModelAnimator");
  registry.Register<StarterMoneyPile>("StarterMoneyPile");
  registry.Register<GrassTransformationSite>("GrassTransformationSite");
  registry.Register<ChickenTransformationSite>("ChickenTransformationSite");
  registry.Register<SushiTransformationSite>("SushiTransformationSite");
  registry.Register<FishingSite>("FishingSite");
  registry.Register<CheckoutSite>("CheckoutSite");
  registry.Register<StorageSite>("StorageSite");
  registry.Register<DeliveryTruckConfig>("DeliveryTruckConfig");
  registry.Register<DeliveryTruck>("DeliveryTruck");
  registry.Register<ZooSite>("ZooSite");
}
