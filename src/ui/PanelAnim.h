#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "util/VLBehaviour.h"

namespace platform {
class Tween;
template <class T>
class Fields;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace platform

class UIPanel;

// Slides, fades or scales a panel in and out. A non-empty curve takes over
// from its easing.
class PanelAnim : public VLBehaviour {
 public:
  enum class AnimInType {
    None = 0,
    FromTop = 1,
    FromLeft = 2,
    FromRight = 3,
    FromBot = 4,
    FadeAlpha = 5,
    FromScale = 6
  };
  enum class AnimOutType { None = 0, ToTop = 1, ToLeft = 2, ToRight = 3, ToBot = 4, FadeAlpha = 5, ToScale = 6 };

  AnimInType animIn = AnimInType::None;
  float animInTime = 0.3f;
  float delayAnimIn = 0.0f;
  float initScale = 0.8f;
  bool separateAxisAnimIn = false;
  platform::Ease animInEasingType = platform::Ease::OutBack;
  platform::AnimationCurve animInCurve;
  platform::Ease animInXAxisEasingType = platform::Ease::OutBack;
  platform::AnimationCurve animInXAxisCurve;
  platform::Ease animInYAxisEasingType = platform::Ease::OutBack;
  platform::AnimationCurve animInYAxisCurve;

  AnimOutType animOut = AnimOutType::None;
  float animOutTime = 0.2f;
  float targetScale = 0.8f;
  bool separateAxisAnimOut = false;
  platform::Ease animOutEasingType = platform::Ease::InBack;
  platform::AnimationCurve animOutCurve;
  platform::Ease animOutXAxisEasingType = platform::Ease::InBack;
  platform::AnimationCurve animOutXAxisCurve;
  platform::Ease animOutYAxisEasingType = platform::Ease::InBack;
  platform::AnimationCurve animOutYAxisCurve;

  bool unscaleTime = true;                           // animate on the unscaled clock (popups open over a paused game)
  platform::Ref<platform::ui::RectTransform> popup;  // the moving body
  platform::Ref<platform::ui::CanvasGroup> rootGraphic;  // whose alpha fades

  platform::rx::Subject<platform::rx::Unit> animInCompletedEvent;
  platform::rx::Subject<platform::rx::Unit> animOutCompletedEvent;

  static void Describe(platform::Fields<PanelAnim>& f);

  // Remembers the panel it animates and where its body rests.
  void Setup(UIPanel& target);
  void AnimIn();
  void AnimOut();

  platform::ui::RectTransform* Body() const { return body.Get(); }
  const platform::Vector2& BodyRestPosition() const { return bodyInitialPosition; }

 private:
  enum class Side { None, Top, Left, Right, Bottom };
  void ResetState();
  // How far the body moves to leave the canvas on `side`.
  platform::Vector2 OffscreenOffset(Side side) const;
  platform::Tween Move(const platform::Vector2& to, float duration, bool separateAxis, platform::Ease ease,
                       const platform::AnimationCurve& curve, platform::Ease xEase,
                       const platform::AnimationCurve& xCurve, platform::Ease yEase,
                       const platform::AnimationCurve& yCurve);
  platform::Tween Fade(float to, float duration);
  void Finish(platform::Tween& tween, bool in);

  platform::Ref<UIPanel> target;
  platform::Ref<platform::ui::RectTransform> body;
  platform::Vector2 bodyInitialPosition{0.0f};
};
