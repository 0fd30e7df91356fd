/*
 * Plays the show, press, release and hide animations of one button by tweening its scale or the
 * alpha of its CanvasGroup. Awake caches both components and hooks the button's down and up
 * events, which lead to OnPressed and OnReleased; ShowAnim and HideAnim are called from outside
 * and report through a callback. The scale effects share a single transform, so each kills the
 * tweens already running on it before starting its own. Tweens are linked to this component and
 * take their clock setting from unscaleTime.
 */
#include "ui/ButtonAnim.h"

#include "core/AudioAssistant.h"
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
#include "ui/UiFieldCodecs.h"

using platform::Tween;
using platform::Tweens;

// Text names of the enumerators. A value added to the enum needs a row here too, or it has no name
// to be read or written by.
constexpr platform::EnumEntry<ButtonAnim::ShowAnimType> ShowNames[] = {
    {ButtonAnim::ShowAnimType::None, "None"},
    {ButtonAnim::ShowAnimType::FadeIn, "FadeIn"},
    {ButtonAnim::ShowAnimType::FromScale, "FromScale"}};
// The unnamed parameter only selects the overload by enum type. The span stays valid because it
// views a constexpr array at namespace scope.
constexpr std::span<const platform::EnumEntry<ButtonAnim::ShowAnimType>> EnumEntries(ButtonAnim::ShowAnimType) {
  return ShowNames;
}
constexpr platform::EnumEntry<ButtonAnim::PressAnimType> PressNames[] = {{ButtonAnim::PressAnimType::None, "None"},
                                                                         {ButtonAnim::PressAnimType::Scale, "Scale"}};
constexpr std::span<const platform::EnumEntry<ButtonAnim::PressAnimType>> EnumEntries(ButtonAnim::PressAnimType) {
  return PressNames;
}
constexpr platform::EnumEntry<ButtonAnim::HideAnimType> HideNames[] = {{ButtonAnim::HideAnimType::None, "None"},
                                                                       {ButtonAnim::HideAnimType::FadeOut, "FadeOut"},
                                                                       {ButtonAnim::HideAnimType::ToScale, "ToScale"}};
constexpr std::span<const platform::EnumEntry<ButtonAnim::HideAnimType>> EnumEntries(ButtonAnim::HideAnimType) {
  return HideNames;
}

// Ties each text key to the member that holds its value. A key that is renamed no longer matches
// data stored under the old one.
void ButtonAnim::Describe(platform::Fields<ButtonAnim>& f) {
  f.Add("btnSound", &ButtonAnim::btnSound)
      .Add("unscaleTime", &ButtonAnim::unscaleTime)
      .Add("showAnimType", &ButtonAnim::showAnimType)
      .Add("showAnimTime", &ButtonAnim::showAnimTime)
      .Add("initScale", &ButtonAnim::initScale)
      .Add("separateAxisShowAnim", &ButtonAnim::separateAxisShowAnim)
      .Add("showAnimXAxisEasingType", &ButtonAnim::showAnimXAxisEasingType)
      .Add("showAnimXAxisCurve", &ButtonAnim::showAnimXAxisCurve)
      .Add("showAnimYAxisEasingType", &ButtonAnim::showAnimYAxisEasingType)
      .Add("showAnimYAxisCurve", &ButtonAnim::showAnimYAxisCurve)
      .Add("pressAnimType", &ButtonAnim::pressAnimType)
      .Add("pressAnimTime", &ButtonAnim::pressAnimTime)
      .Add("releaseAnimTime", &ButtonAnim::releaseAnimTime)
      .Add("pressedTargetScale", &ButtonAnim::pressedTargetScale)
      .Add("pressAnimEasingType", &ButtonAnim::pressAnimEasingType)
      .Add("pressAnimCurve", &ButtonAnim::pressAnimCurve)
      .Add("releaseAnimEasingType", &ButtonAnim::releaseAnimEasingType)
      .Add("releaseAnimCurve", &ButtonAnim::releaseAnimCurve)
      .Add("hideAnimType", &ButtonAnim::hideAnimType)
      .Add("hideAnimTime", &ButtonAnim::hideAnimTime)
      .Add("targetScale", &ButtonAnim::targetScale)
      .Add("separateAxisHideAnim", &ButtonAnim::separateAxisHideAnim)
      .Add("hideAnimXAxisEasingType", &ButtonAnim::hideAnimXAxisEasingType)
      .Add("hideAnimXAxisCurve", &ButtonAnim::hideAnimXAxisCurve)
      .Add("hideAnimYAxisEasingType", &ButtonAnim::hideAnimYAxisEasingType)
      .Add("hideAnimYAxisCurve", &ButtonAnim::hideAnimYAxisCurve);
}

namespace {

// A curve with content overrides the ease; an empty curve, the default for these fields, leaves
// the named ease in charge.
void Eased(Tween& tween, platform::Ease ease, const platform::AnimationCurve& curve) {
  if (!curve.Empty()) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(ease);
  }
}

}  // namespace

// Either component may be absent. Without a Button no listeners are added, and without a
// CanvasGroup the fades are skipped and their callbacks run at once.
void ButtonAnim::Awake() {
  target = GetComponent<platform::ui::Button>();
  group = GetComponent<platform::ui::CanvasGroup>();
  if (platform::ui::Button* b = target.Get()) {
    b->onDown().AddListener(*this, [this] { OnPressed(); });
    b->onUp().AddListener(*this, [this] { OnReleased(); });
  }
}

void ButtonAnim::OnPressed() {
  platform::ui::Button* b = target.Get();
  if (b == nullptr || !b->interactable() || pressAnimType != PressAnimType::Scale) return;
  // A release, show or hide tween may still be driving the scale. Left alive, it would write the
  // same value as the new tween in the same frames.
  Tweens::Kill(transform());
  Tween t = Tweens::Scale(transform(), pressedTargetScale, pressAnimTime);
  Eased(t, pressAnimEasingType, pressAnimCurve);
  t.SetLink(*this).SetUpdate(unscaleTime);
}

// The sound does not depend on the press animation: with PressAnimType::None the scale is left
// alone but btnSound still plays. The return goes to scale 1, not to whatever scale the button had
// before the press, so with the defaults it runs from 0.92 to 1 in 0.15 seconds.
void ButtonAnim::OnReleased() {
  platform::ui::Button* b = target.Get();
  if (b == nullptr || !b->interactable()) return;
  if (pressAnimType == PressAnimType::Scale) {
    Tweens::Kill(transform());
    Tween t = Tweens::Scale(transform(), 1.0f, releaseAnimTime);
    Eased(t, releaseAnimEasingType, releaseAnimCurve);
    t.SetLink(*this).SetUpdate(unscaleTime);
  }
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(btnSound);
}

// Shared by ShowAnim and HideAnim. With separateAxis off a single tween scales uniformly with the
// X easing, and yEase and yCurve are ignored. With it on, X and Y get a tween each, so they can
// follow different curves to the same end value, while Z keeps its value.
void ButtonAnim::ScaleTo(float scale, float duration, bool separateAxis, platform::Ease xEase,
                         const platform::AnimationCurve& xCurve, platform::Ease yEase,
                         const platform::AnimationCurve& yCurve, std::function<void()> onDone) {
  platform::Transform& t = transform();
  Tweens::Kill(t);
  Tween last;
  if (separateAxis) {
    // The lambdas hold a Ref rather than a plain reference, so a step that runs after the
    // transform is gone reads 1 and writes nothing.
    platform::Ref<platform::Transform> ref(t);
    Tween x = Tweens::To<float>([ref] { return ref ? ref->localScale().x : 1.0f; },
                                [ref](float v) {
                                  // Reads the other two axes at the moment of writing, so the X
                                  // and Y tweens do not undo each other. With the scale at (0.8,
                                  // 0.7, 1), an X step to 0.9 gives (0.9, 0.7, 1).
                                  if (ref) ref->SetLocalScale({v, ref->localScale().y, ref->localScale().z});
                                },
                                scale, duration);
    Eased(x, xEase, xCurve);
    // Tagged with the transform, because the kill at the top of this method, and those in
    // OnPressed and OnReleased, look tweens up by it.
    x.SetTarget(t).SetLink(*this).SetUpdate(unscaleTime);
    // The Y tween goes into last and so carries onDone. Both axes have the same duration, so one
    // callback is enough for the pair.
    last = Tweens::To<float>([ref] { return ref ? ref->localScale().y : 1.0f; },
                             [ref](float v) {
                               if (ref) ref->SetLocalScale({ref->localScale().x, v, ref->localScale().z});
                             },
                             scale, duration);
    Eased(last, yEase, yCurve);
    last.SetTarget(t);
  } else {
    last = Tweens::Scale(t, scale, duration);
    Eased(last, xEase, xCurve);
  }
  last.SetLink(*this).SetUpdate(unscaleTime);
  if (onDone) last.OnComplete(std::move(onDone));
}

// onDone is handed to exactly one place: the tween's completion, ScaleTo, or the direct call at
// the end when there is nothing to animate.
void ButtonAnim::ShowAnim(std::function<void()> onDone) {
  switch (showAnimType) {
    case ShowAnimType::FadeIn: {
      platform::Ref<platform::ui::CanvasGroup> g = group;
      if (!g) break;
      // Alpha drops to zero before the tween exists, so the button is not seen at its old alpha
      // until the first step.
      g->SetAlpha(0.0f);
      Tween t = Tweens::To<float>([g] { return g ? g->alpha() : 1.0f; },
                                  [g](float v) {
                                    if (g) g->SetAlpha(v);
                                  },
                                  1.0f, showAnimTime);
      t.SetEase(platform::Ease::Linear).SetLink(*this).SetUpdate(unscaleTime);
      if (onDone) t.OnComplete(std::move(onDone));
      return;
    }
    case ShowAnimType::FromScale:
      // The start scale is set at once for the same reason; with the defaults the button then
      // grows from 0.6 to 1 in 0.25 seconds.
      transform().SetLocalScale(platform::Vector3(initScale));
      ScaleTo(1.0f, showAnimTime, separateAxisShowAnim, showAnimXAxisEasingType, showAnimXAxisCurve,
              showAnimYAxisEasingType, showAnimYAxisCurve, std::move(onDone));
      return;
    case ShowAnimType::None:
      break;
  }
  // Reached for None and for a fade without a CanvasGroup, so a caller waiting on onDone is not
  // left hanging.
  if (onDone) onDone();
}

// Unlike ShowAnim, this sets no start value and animates from the current alpha or scale. The
// object is not deactivated here; a caller that wants that does it in onDone.
void ButtonAnim::HideAnim(std::function<void()> onDone) {
  switch (hideAnimType) {
    case HideAnimType::FadeOut: {
      platform::Ref<platform::ui::CanvasGroup> g = group;
      if (!g) break;
      Tween t = Tweens::To<float>([g] { return g ? g->alpha() : 1.0f; },
                                  [g](float v) {
                                    if (g) g->SetAlpha(v);
                                  },
                                  0.0f, hideAnimTime);
      t.SetEase(platform::Ease::Linear).SetLink(*this).SetUpdate(unscaleTime);
      if (onDone) t.OnComplete(std::move(onDone));
      return;
    }
    case HideAnimType::ToScale:
      ScaleTo(targetScale, hideAnimTime, separateAxisHideAnim, hideAnimXAxisEasingType, hideAnimXAxisCurve,
              hideAnimYAxisEasingType, hideAnimYAxisCurve, std::move(onDone));
      return;
    case HideAnimType::None:
      break;
  }
  if (onDone) onDone();
}
