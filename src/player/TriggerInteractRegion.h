#pragma once

#include "player/HoldInteractRegion.h"

// A hold region that also reports entering and leaving, and ignores a second
// enter while occupied (the player records it, so overlapping colliders do
// not enter it twice). The fishing pier seats the player with it.
class TriggerInteractRegion : public HoldInteractRegion {
 public:
  platform::rx::Observable<bool> EnterStateObservable() const { return enterStateSubject.Observe(); }

  void OnEnter() override;
  void OnExit() override;

  static void Describe(platform::Fields<TriggerInteractRegion>& f);

 protected:
  void OnEnterExtras() override;
  void OnExitExtras() override;
  void ResetExtras() override;
  void OnDestroy() override;

  bool playRegionExpandAnimation = false;
  platform::Ref<platform::Transform> expandableRegionTransform;
  float expandedScale = 1.2f;
  platform::rx::Subject<bool> enterStateSubject;
};
