#include "player/PlayerComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "player/InteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/PlayerController.h"

void RegisterPlayerComponents(platform::ComponentRegistry& registry) {
  registry.Register<InteractRegion>("InteractRegion");
  registry.Register<ItemContainerInteractRegion>("ItemContainerInteractRegion");
  registry.Register<PlayerController>("PlayerController");
}
