#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "player/InteractRegion.h"

// What the two hold regions share: standing on them fills a ring over
// fillTime seconds, and completion fires once per stay. Walking off drains
// the ring in 0.2 s and cancels a pending completion.
class HoldInteractRegion : public InteractRegion {
 public:
  platform::rx::Observable<float> HoldPercentObservable() const { return holdPercentSubject.Observe(); }
  platform::rx::Observable<platform::rx::Unit> HoldCompletedObservable() const {
    return holdCompletedSubject.Observe();
  }
  bool IsInteracting() const { return isInteracting; }
  platform::rx::Observable<bool> InteractingObservable() const { return interactingSubject.Observe(); }

  void OnEnter() override;
  void OnExit() override;

  // Activates the region with the content at scale 1, not interacting.
  void Show();
  // Deactivates it with the progress at 0 (published), content at scale 1, not interacting.
  void Hide();

  // The progress accessors the fill tween drives; setting publishes.
  void SetHoldPercent(float percent);
  float GetHoldPercent() const { return currentHoldPercent; }

  float FillTime() const { return fillTime; }
  void SetFillTime(float seconds) { fillTime = seconds; }

  static void Describe(platform::Fields<HoldInteractRegion>& f);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The floor patch grows while occupied (trigger regions only).
  virtual void OnEnterExtras() {}
  virtual void OnExitExtras() {}
  // Puts the extras back at rest at once (hiding and showing).
  virtual void ResetExtras() {}
  void SetInteracting(bool value);

  platform::Ref<platform::Transform> canvasTransform;
  platform::Ref<platform::Transform> contentContainerTransform;
  platform::Ref<platform::ui::Image> percentFillImage;
  platform::Ref<platform::Transform> targetRect;
  float fillTime = 1.5f;
  bool playBubbleAnimation = true;

  platform::rx::Subject<float> holdPercentSubject;
  platform::rx::Subject<platform::rx::Unit> holdCompletedSubject;
  bool isInteracting = false;
  platform::rx::Subject<bool> interactingSubject;
  float currentHoldPercent = 0.0f;

 private:
  void ResetContentScale();

  // Not bound to the region: entering kills the region's tweens, and the
  // pulse must keep going. It dies with targetRect, and on deactivation.
  platform::Tween pulseTween;
};
