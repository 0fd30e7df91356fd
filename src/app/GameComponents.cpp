/*
 * Fills the component registry for the engine and the game, then installs the lookups through
 * which lower layers reach objects of the layers above them. What is handed over is the address of
 * a finder function, not its result, so this code asks for no manager itself. The finders in the
 * unnamed namespace turn a concrete manager into the interface the lower layer knows.
 */
#include "app/GameComponents.h"

#include "agents/AgentComponents.h"
#include "app/AdPanels.h"
#include "boosts/BoostComponents.h"
#include "core/CoreComponents.h"
#include "core/IFocusGuide.h"
#include "core/IPanelHost.h"
#include "core/IRewardOfferHost.h"
#include "data/DataComponents.h"
#include "items/ItemComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerComponents.h"
#include "progression/GuideComponents.h"
#include "progression/TravelComponents.h"
#include "progression/GuideManager.h"
#include "progression/scenery/SceneryComponents.h"
#include "services/AdManager.h"
#include "services/ServiceComponents.h"
#include "sites/SiteComponents.h"
#include "ui/GUIManager.h"
#include "ui/RewardOfferHost.h"
#include "ui/UiPanelComponents.h"

namespace {

// Nothing is made while the application quits (the singletons refuse then).
IPanelHost* FindPanelHost() { return GUIManager::ApplicationIsQuitting() ? nullptr : GUIManager::Instance(); }
// Has no quit check of its own, unlike FindPanelHost, and passes on whatever Instance gives.
IFocusGuide* FindFocusGuide() { return GuideManager::Instance(); }
// Never made on demand: the splash scene holds it, and a zone unloading after it is gone finds nothing.
IAdvertLayer* FindAdvertLayer() { return AdManager::DirectInstance(); }

}  // namespace

// All groups go into the one registry instance, the engine's four first and then the game's.
void RegisterGameComponents() {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
  platform::RegisterRenderComponents(registry);
  platform::RegisterPhysicsComponents(registry);
  platform::RegisterNavComponents(registry);
  platform::ui::RegisterUiComponents(registry);
  RegisterDataComponents(registry);
  RegisterItemComponents(registry);
  RegisterAgentComponents(registry);
  RegisterCoreComponents(registry);
  RegisterUiPanelComponents(registry);
  RegisterSceneryComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterSiteComponents(registry);
  RegisterGuideComponents(registry);
  RegisterTravelComponents(registry);
  RegisterServiceComponents(registry);
  RegisterBoostComponents(registry);

  // The services core calls through the interfaces it declares.
  IPanelHost::Install(&FindPanelHost);
  IFocusGuide::Install(&FindFocusGuide);
  IAdvertLayer::Install(&FindAdvertLayer);
  // AdPanels and RewardOfferHost bring their own finder, so these two need no wrapper function
  // above.
  IAdPanels::Install(&AdPanels::Find);
  IRewardOfferHost::Install(&RewardOfferHost::Find);
}
