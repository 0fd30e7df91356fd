/*
 * Declares a button component whose tuning fields are registered by Describe and read each time an
 * animation starts, so a changed value takes effect from the next one. The show, press and hide
 * effects are chosen independently of each other. Each easing has a curve beside it that replaces
 * it when not empty.
 */
#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "util/SoundType.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Button;
class CanvasGroup;
}  // namespace ui
}  // namespace platform

// Gives a button its feel: it shrinks while pressed, springs back and clicks
// when released, and can fade or scale in and out.
class ButtonAnim : public VLBehaviour {
 public:
  enum class ShowAnimType { None = 0, FadeIn = 1, FromScale = 2 };
  enum class PressAnimType { None = 0, Scale = 1 };
  enum class HideAnimType { None = 0, FadeOut = 1, ToScale = 2 };

  SoundType btnSound = SoundType::Button;
  bool unscaleTime = true;
  ShowAnimType showAnimType = ShowAnimType::None;
  // Durations here are in seconds.
  float showAnimTime = 0.25f;
  float initScale = 0.6f;
  // When false, the X easing and curve drive both axes and the Y pair is not used.
  // separateAxisHideAnim works the same way.
  bool separateAxisShowAnim = false;
  platform::Ease showAnimXAxisEasingType = platform::Ease::OutBack;
  platform::AnimationCurve showAnimXAxisCurve;
  platform::Ease showAnimYAxisEasingType = platform::Ease::OutBack;
  platform::AnimationCurve showAnimYAxisCurve;
  PressAnimType pressAnimType = PressAnimType::Scale;
  float pressAnimTime = 0.08f;
  float releaseAnimTime = 0.15f;
  // Absolute scale, not a factor on the current one; release always heads back to 1.
  float pressedTargetScale = 0.92f;
  platform::Ease pressAnimEasingType = platform::Ease::OutQuad;
  platform::AnimationCurve pressAnimCurve;
  platform::Ease releaseAnimEasingType = platform::Ease::OutBack;
  platform::AnimationCurve releaseAnimCurve;
  HideAnimType hideAnimType = HideAnimType::None;
  float hideAnimTime = 0.2f;
  float targetScale = 0.6f;
  bool separateAxisHideAnim = false;
  platform::Ease hideAnimXAxisEasingType = platform::Ease::InBack;
  platform::AnimationCurve hideAnimXAxisCurve;
  platform::Ease hideAnimYAxisEasingType = platform::Ease::InBack;
  platform::AnimationCurve hideAnimYAxisCurve;

  static void Describe(platform::Fields<ButtonAnim>& f);

  // onDone may be empty. With no animation to play it runs before the call returns, so callers
  // must be ready for that.
  void ShowAnim(std::function<void()> onDone = nullptr);
  void HideAnim(std::function<void()> onDone = nullptr);
  // Null until Awake has run, and afterwards if the object has no Button.
  platform::ui::Button* button() const { return target.Get(); }

 protected:
  void Awake() override;

 private:
  void OnPressed();
  void OnReleased();
  void ScaleTo(float scale, float duration, bool separateAxis, platform::Ease xEase,
               const platform::AnimationCurve& xCurve, platform::Ease yEase, const platform::AnimationCurve& yCurve,
               std::function<void()> onDone);

  platform::Ref<platform::ui::Button> target;
  platform::Ref<platform::ui::CanvasGroup> group;
};
