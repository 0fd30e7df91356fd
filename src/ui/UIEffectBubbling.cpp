/*
 * Makes a UI element pulse between normal size and `targetScale` while enabled. Enabling starts
 * the loop if `autoStart` is set, disabling eases it back to size, and destroying resets it at
 * once. Normal size is taken to be a scale of 1.
 */
#include "ui/UIEffectBubbling.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UIEffectBubbling::Describe(platform::Fields<UIEffectBubbling>& f) {
  f.Add("rectTransform", &UIEffectBubbling::rectTransform)
      .Add("targetScale", &UIEffectBubbling::targetScale)
      .Add("duration", &UIEffectBubbling::duration)
      .Add("autoStart", &UIEffectBubbling::autoStart);
}

void UIEffectBubbling::Awake() {
  // Falls back to the object's own rectangle when none was assigned.
  if (!rectTransform) rectTransform = &platform::ui::RectTransform::Of(gameObject());
}

void UIEffectBubbling::OnEnable() {
  if (autoStart) StartEffect();
}

void UIEffectBubbling::OnDisable() { StopEffect(false); }

void UIEffectBubbling::OnDestroy() { StopEffect(true); }

void UIEffectBubbling::StartEffect() {
  // Clears the running tween and resets the scale to 1, so that a restart in mid-pulse doesn't
  // take the current size as the low end of the yoyo.
  StopEffect(true);
  platform::ui::RectTransform* rt = rectTransform.Get();
  if (rt == nullptr) return;
  platform::Tweens::Scale(rt->transform(), targetScale, duration)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::Yoyo)
      .SetLink(*this);
}

void UIEffectBubbling::StopEffect(bool immediate) {
  platform::ui::RectTransform* rt = rectTransform.Get();
  if (rt == nullptr) return;
  // The endless loop must go before the scale is set, or it would keep overwriting it.
  platform::Tweens::Kill(rt->transform());
  if (immediate) {
    rt->transform().SetLocalScale(platform::Vector3(1.0f));
    return;
  }
  platform::Tweens::Scale(rt->transform(), 1.0f, SettleTime).SetLink(*this);
}
