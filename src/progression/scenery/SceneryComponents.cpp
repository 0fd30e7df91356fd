/*
 * Binds the scenery component types to the string names the registry knows them by. The names are
 * literals, so renaming a class leaves its registered name as it was, and a new component needs
 * its own line here.
 */
#include "progression/scenery/SceneryComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progression/scenery/Bobbing.h"
#include "progression/scenery/Fence.h"
#include "progression/scenery/Prop.h"
#include "progression/scenery/PropScatter.h"
#include "progression/scenery/ZoneGate.h"
#include "progression/scenery/ZonePlot.h"
#include "progression/scenery/ZoneWaypoints.h"

void RegisterSceneryComponents(platform::ComponentRegistry& registry) {
  registry.Register<Prop>("Prop");
  registry.Register<PropScatter>("PropScatter");
  registry.Register<Fence>("Fence");
  registry.Register<ZoneGate>("ZoneGate");
  registry.Register<Bobbing>("Bobbing");
  registry.Register<ZonePlot>("ZonePlot");
  registry.Register<ZoneWaypoints>("ZoneWaypoints");
}
