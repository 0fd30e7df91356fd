/*
 * Enters the guide, camera, pointer and tutorial components in the registry, each under a text
 * name. A new component of this group needs both its include and its own line here.
 */
#include "progression/GuideComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "progression/CameraController.h"
#include "progression/FacingScreenCanvas.h"
#include "progression/FollowAreaGrowth.h"
#include "progression/GuideManager.h"
#include "progression/HerbivoreTutorial.h"
#include "progression/MarineTutorial.h"
#include "progression/OverviewPlayer.h"
#include "progression/SecondaryVirtualCameraSync.h"
#include "progression/TargetIndicator.h"
#include "progression/TutorialManager.h"
#include "progression/VirtualFocusCamera.h"

void RegisterGuideComponents(platform::ComponentRegistry& registry) {
  // The name is a separate string, so renaming a class doesn't change the name it is registered
  // under.
  registry.Register<GuideManager>("GuideManager");
  registry.Register<VirtualFocusCamera>("VirtualFocusCamera");
  registry.Register<CameraController>("CameraController");
  registry.Register<FacingScreenCanvas>("FacingScreenCanvas");
  registry.Register<SecondaryVirtualCameraSync>("SecondaryVirtualCameraSync");
  registry.Register<TargetIndicator>("TargetIndicator");
  registry.Register<TutorialManager>("TutorialManager");
  // The two zone intros are registered as concrete types; their shared base, ZoneIntroTutorial,
  // gets no entry in this list.
  registry.Register<HerbivoreTutorial>("HerbivoreTutorial");
  registry.Register<MarineTutorial>("MarineTutorial");
  registry.Register<OverviewPlayer>("OverviewPlayer");
  registry.Register<FollowAreaGrowth>("FollowAreaGrowth");
}
