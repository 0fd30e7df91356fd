/*
 * Publishes true on entering and false on leaving, on top of the hold region's own handling, and
 * can swell a linked transform while occupied. The base runs first in OnEnter and OnExit, so
 * listeners hear of the change after the hold logic has handled it.
 */
#include "player/TriggerInteractRegion.h"

#include "platform/tween/Tweens.h"

namespace {
constexpr float ExpandDuration = 0.2f;
}  // namespace

void TriggerInteractRegion::Describe(platform::Fields<TriggerInteractRegion>& f) {
  f.Base<HoldInteractRegion>()
      .Add("playRegionExpandAnimation", &TriggerInteractRegion::playRegionExpandAnimation)
      .Add("expandableRegionTransform", &TriggerInteractRegion::expandableRegionTransform)
      .Add("expandedScale", &TriggerInteractRegion::expandedScale);
}

void TriggerInteractRegion::OnEnter() {
  // Overlapping colliders of the player must not restart the fill.
  if (isInteracting) return;
  HoldInteractRegion::OnEnter();
  enterStateSubject.OnNext(true);
}

void TriggerInteractRegion::OnExit() {
  HoldInteractRegion::OnExit();
  enterStateSubject.OnNext(false);
}

void TriggerInteractRegion::OnEnterExtras() {
  // Needs both the flag, which is off by default, and a linked transform; otherwise nothing is
  // scaled.
  if (playRegionExpandAnimation && expandableRegionTransform) {
    platform::Tweens::Scale(*expandableRegionTransform, expandedScale, ExpandDuration).SetLink(*this);
  }
}

void TriggerInteractRegion::OnExitExtras() {
  if (playRegionExpandAnimation && expandableRegionTransform) {
    platform::Tweens::Scale(*expandableRegionTransform, 1.0f, ExpandDuration).SetLink(*this);
  }
}

void TriggerInteractRegion::ResetExtras() {
  if (playRegionExpandAnimation && expandableRegionTransform) {
    // The running tween must go first, or it would keep writing the scale after the reset.
    platform::Tweens::Kill(*expandableRegionTransform);
    expandableRegionTransform->SetLocalScale(platform::Vector3(1.0f));
  }
}

void TriggerInteractRegion::OnDestroy() {
  HoldInteractRegion::OnDestroy();
  enterStateSubject.Dispose();
}
