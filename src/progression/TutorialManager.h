#pragma once

#include "core/ITutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "util/VLBehaviour.h"

namespace platform {
class Transform;
template <class T>
class Fields;
}  // namespace platform

class ATMRegion;
class CheckoutSite;
class StorageSite;
class TrashBinSite;
class ZooSite;

// The guided start of the first zone: one step per unlock progress level,
// each pointing at the next thing to do with the guide's pointer. Its only
// state is the saved level, so a restart picks it up where it was; it
// removes itself once the level reaches the end.
class TutorialManager : public VLBehaviour, public ITutorialManager {
 public:
  static constexpr int FinishedLevel = 8;
  static constexpr float PointerDelay = 1.5f;
  static constexpr float AtmPointerDelay = 0.5f;

  // Authored in the zone scene.
  platform::Ref<CheckoutSite> checkoutSite;
  platform::Ref<ZooSite> lionSite;
  platform::Ref<platform::Transform> lionSiteGuidePoint;
  platform::Ref<platform::Transform> lionSiteAnimalUnlockPoint;
  platform::Ref<ATMRegion> atmRegion;
  platform::Ref<platform::Transform> atmRegionGuidePoint;
  platform::Ref<StorageSite> storageSite1;
  platform::Ref<platform::Transform> storageSiteGuidePoint;
  platform::Ref<TrashBinSite> trashBinSite;

  // Follows the saved level from now on (it replays the current one at once).
  void Initialize() override;
  // Points at `focusPoint` after `waitDuration`; the id names this pointer.
  int ShowTutorial(platform::Transform& focusPoint, float waitDuration);
  void HideTutorial();
  // Only while `tutorialID` is still the current pointer: an older step's
  // request leaves a newer pointer alone.
  void HideTutorial(int tutorialID);

  int CurrentTutorialID() const { return currentTutorialID; }
  // The level whose step is running; -1 before Initialize.
  int CurrentStep() const { return currentStep; }
  // Where the pointer goes (or stands) for the current step; none between steps.
  const platform::Transform* PointedAt() const { return pointedAt.Get(); }

  static void Describe(platform::Fields<TutorialManager>& f);

 protected:
  void OnDestroy() override;

 private:
  void OnProgressLevel(int level);
  void RaiseLevel(int level);
  void PointAtCheckoutOrMoveOn();
  void WaitForPooPickup();
  platform::Routine ShowAfter(platform::Ref<platform::Transform> point, float waitDuration);

  int currentTutorialID = 0;
  int currentStep = -1;
  bool initialized = false;
  platform::Ref<platform::Transform> pointedAt;
  platform::rx::CompositeDisposable subscriptions;
  platform::rx::CompositeDisposable currentSubscriptions;
};
