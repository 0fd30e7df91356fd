#include "progression/GuideComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progression/GuideManager.h"
#include "progression/VirtualFocusCamera.h"

void RegisterGuideComponents(platform::ComponentRegistry& registry) {
  registry.Register<GuideManager>("GuideManager");
  registry.Register<VirtualFocusCamera>("VirtualFocusCamera");
}
