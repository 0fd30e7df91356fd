/*
 * Ties component names to their classes in the registry, and for the three popups also ties the
 * name to a panel id at the GUI manager. It is plain start-up wiring that keeps no state of its
 * own.
 */
#include "progression/TravelComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progression/GotoZoneRegion.h"
#include "progression/map/MapCameraController.h"
#include "progression/map/MapMarkerEntity.h"
#include "progression/map/ZooSiteMapMarker.h"
#include "ui/GUIManager.h"
#include "ui/PopupGoToNextZonePrompt.h"
#include "ui/PopupMap.h"
#include "ui/PopupSelectZone.h"
#include "ui/ZoneNavigationItem.h"
#include "ui/ZoneSelectContainer.h"

void RegisterTravelComponents(platform::ComponentRegistry& registry) {
  registry.Register<GotoZoneRegion>("GotoZoneRegion");
  registry.Register<MapCameraController>("MapCameraController");
  registry.Register<MapMarkerEntity>("MapMarkerEntity");
  registry.Register<ZooSiteMapMarker>("ZooSiteMapMarker");
  registry.Register<ZoneNavigationItem>("ZoneNavigationItem");
  registry.Register<ZoneSelectContainer>("ZoneSelectContainer");
  registry.Register<PopupMap>("PopupMap");
  // A popup takes two steps: its class goes into the registry, then the same name is paired with
  // the class's PanelId. The other components take only the first step.
  GUIManager::RegisterPanelClass("PopupMap", PopupMap::PanelId);
  registry.Register<PopupSelectZone>("PopupSelectZone");
  GUIManager::RegisterPanelClass("PopupSelectZone", PopupSelectZone::PanelId);
  registry.Register<PopupGoToNextZonePrompt>("PopupGoToNextZonePrompt");
  GUIManager::RegisterPanelClass("PopupGoToNextZonePrompt", PopupGoToNextZonePrompt::PanelId);
}
