/*
 * Drives a hold-to-confirm ring with tweens: OnEnter fills the progress to 1 and then publishes
 * completion, OnExit drains it to 0. Both tweens write through SetHoldPercent, which keeps the
 * field, the image and the subject in step. Fill, drain and scale tweens belong to the region, so
 * each change of direction first kills what it owns. The icon pulse has its own handle and
 * survives that. Show and Hide put the region back at rest.
 */
#include "player/HoldInteractRegion.h"

#include "core/GameplayManager.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float ContentExpandedScale = 1.4f;
constexpr float ScaleDuration = 0.2f;
constexpr float DrainDuration = 0.2f;
}  // namespace

void HoldInteractRegion::Describe(platform::Fields<HoldInteractRegion>& f) {
  f.Base<InteractRegion>()
      .Add("canvasTransform", &HoldInteractRegion::canvasTransform)
      .Add("contentContainerTransform", &HoldInteractRegion::contentContainerTransform)
      .Add("percentFillImage", &HoldInteractRegion::percentFillImage)
      .Add("targetRect", &HoldInteractRegion::targetRect)
      .Add("fillTime", &HoldInteractRegion::fillTime)
      .Add("playBubbleAnimation", &HoldInteractRegion::playBubbleAnimation);
}

void HoldInteractRegion::Awake() {
  FaceCamera(canvasTransform.Get());
  if (percentFillImage) percentFillImage->SetFillAmount(0.0f);
}

void HoldInteractRegion::OnEnable() {
  if (playBubbleAnimation && targetRect) {
    pulseTween.Kill();
    // The old pulse is killed first, so enabling again does not leave two tweens scaling one
    // transform.
    pulseTween = StartIconPulse(*targetRect);
  }
  // Written directly rather than through SetHoldPercent, so enabling publishes no progress value.
  currentHoldPercent = 0.0f;
  if (percentFillImage) percentFillImage->SetFillAmount(0.0f);
}

void HoldInteractRegion::OnDisable() {
  pulseTween.Kill();
  platform::Tweens::KillOwnedBy(*this);
}

void HoldInteractRegion::OnDestroy() {
  holdPercentSubject.Dispose();
  holdCompletedSubject.Dispose();
  interactingSubject.Dispose();
}

void HoldInteractRegion::OnEnter() {
  // A drain from the last exit may still be running and would pull the progress down against the
  // new fill.
  platform::Tweens::KillOwnedBy(*this);
  // Always the full fill time, even when starting part-way up.
  platform::Tweens::Fill([this] { return currentHoldPercent; }, [this](float v) { SetHoldPercent(v); }, 1.0f, fillTime)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] { holdCompletedSubject.OnNext(); });
  if (contentContainerTransform) {
    platform::Tweens::Scale(*contentContainerTransform, ContentExpandedScale, ScaleDuration).SetLink(*this);
  }
  OnEnterExtras();
  SetInteracting(true);
}

void HoldInteractRegion::OnExit() {
  // Cancels a pending completion with the fill.
  platform::Tweens::KillOwnedBy(*this);
  platform::Tweens::Fill([this] { return currentHoldPercent; }, [this](float v) { SetHoldPercent(v); }, 0.0f,
                         DrainDuration)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this);
  if (contentContainerTransform) {
    platform::Tweens::Scale(*contentContainerTransform, 1.0f, ScaleDuration).SetLink(*this);
  }
  OnExitExtras();
  SetInteracting(false);
}

void HoldInteractRegion::Show() {
  gameObject().SetActive(true);
  ResetContentScale();
  SetInteracting(false);
}

void HoldInteractRegion::Hide() {
  // Deactivating kills the fill and the scale tweens first.
  gameObject().SetActive(false);
  SetHoldPercent(0.0f);
  ResetContentScale();
  SetInteracting(false);
}

void HoldInteractRegion::SetHoldPercent(float percent) {
  currentHoldPercent = percent;
  if (percentFillImage) percentFillImage->SetFillAmount(percent);
  holdPercentSubject.OnNext(percent);
}

void HoldInteractRegion::SetInteracting(bool value) {
  isInteracting = value;
  interactingSubject.OnNext(value);
}

void HoldInteractRegion::ResetContentScale() {
  if (contentContainerTransform) {
    // A scale tween still running would overwrite the scale of 1 set next.
    platform::Tweens::Kill(*contentContainerTransform);
    contentContainerTransform->SetLocalScale(platform::Vector3(1.0f));
  }
  ResetExtras();
}
