/*
 * Runs the entry and exit tweens of a panel. Setup has to come first: it picks the body to move
 * and records its rest position, from which the slides are measured. AnimIn clears what an earlier
 * animation left, puts the body or the alpha at its starting value and tweens it to rest; AnimOut
 * tweens towards the hidden state. Both hand their main tween to Finish, which raises the
 * completion event and, on the way out, hides the panel. With type None neither starts a tween nor
 * raises an event.
 */
#include "ui/PanelAnim.h"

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
#include "platform/ui/UiSystem.h"
#include "ui/UIPanel.h"
#include "ui/UiFieldCodecs.h"

using platform::AnimationCurve;
using platform::Ease;
using platform::Tween;
using platform::Tweens;
using platform::Vector2;
using platform::ui::RectTransform;

constexpr platform::EnumEntry<PanelAnim::AnimInType> AnimInNames[] = {
    {PanelAnim::AnimInType::None, "None"},           {PanelAnim::AnimInType::FromTop, "FromTop"},
    {PanelAnim::AnimInType::FromLeft, "FromLeft"},   {PanelAnim::AnimInType::FromRight, "FromRight"},
    {PanelAnim::AnimInType::FromBot, "FromBot"},     {PanelAnim::AnimInType::FadeAlpha, "FadeAlpha"},
    {PanelAnim::AnimInType::FromScale, "FromScale"},
};
// The unnamed argument only selects the overload by its enum type. The span stays valid because
// the table has static storage.
constexpr std::span<const platform::EnumEntry<PanelAnim::AnimInType>> EnumEntries(PanelAnim::AnimInType) {
  return AnimInNames;
}
constexpr platform::EnumEntry<PanelAnim::AnimOutType> AnimOutNames[] = {
    {PanelAnim::AnimOutType::None, "None"},       {PanelAnim::AnimOutType::ToTop, "ToTop"},
    {PanelAnim::AnimOutType::ToLeft, "ToLeft"},   {PanelAnim::AnimOutType::ToRight, "ToRight"},
    {PanelAnim::AnimOutType::ToBot, "ToBot"},     {PanelAnim::AnimOutType::FadeAlpha, "FadeAlpha"},
    {PanelAnim::AnimOutType::ToScale, "ToScale"},
};
constexpr std::span<const platform::EnumEntry<PanelAnim::AnimOutType>> EnumEntries(PanelAnim::AnimOutType) {
  return AnimOutNames;
}

void PanelAnim::Describe(platform::Fields<PanelAnim>& f) {
  f.Add("animIn", &PanelAnim::animIn)
      .Add("animInTime", &PanelAnim::animInTime)
      .Add("delayAnimIn", &PanelAnim::delayAnimIn)
      .Add("initScale", &PanelAnim::initScale)
      .Add("separateAxisAnimIn", &PanelAnim::separateAxisAnimIn)
      .Add("animInEasingType", &PanelAnim::animInEasingType)
      .Add("animInCurve", &PanelAnim::animInCurve)
      .Add("animInXAxisEasingType", &PanelAnim::animInXAxisEasingType)
      .Add("animInXAxisCurve", &PanelAnim::animInXAxisCurve)
      .Add("animInYAxisEasingType", &PanelAnim::animInYAxisEasingType)
      .Add("animInYAxisCurve", &PanelAnim::animInYAxisCurve)
      .Add("animOut", &PanelAnim::animOut)
      .Add("animOutTime", &PanelAnim::animOutTime)
      .Add("targetScale", &PanelAnim::targetScale)
      .Add("separateAxisAnimOut", &PanelAnim::separateAxisAnimOut)
      .Add("animOutEasingType", &PanelAnim::animOutEasingType)
      .Add("animOutCurve", &PanelAnim::animOutCurve)
      .Add("animOutXAxisEasingType", &PanelAnim::animOutXAxisEasingType)
      .Add("animOutXAxisCurve", &PanelAnim::animOutXAxisCurve)
      .Add("animOutYAxisEasingType", &PanelAnim::animOutYAxisEasingType)
      .Add("animOutYAxisCurve", &PanelAnim::animOutYAxisCurve)
      .Add("unscaleTime", &PanelAnim::unscaleTime)
      .Add("popup", &PanelAnim::popup)
      .Add("rootGraphic", &PanelAnim::rootGraphic);
}

namespace {

// Every animation but a fade works on the popup body (slides and scales
// alike), so the dim behind a popup never shrinks with it.
bool PanelAnimWorksOnBody(int type) { return type != 0 && type != 5; }

// Used for the slides and scales; a fade sets its own linear easing instead.
void EasedPanelTween(Tween& tween, Ease ease, const AnimationCurve& curve) {
  if (!curve.Empty()) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(ease);
  }
}

}  // namespace

// Until this has run the body is null, and AnimIn and AnimOut return without animating.
void PanelAnim::Setup(UIPanel& panel) {
  target = &panel;
  // One test serves both enums because they agree on 0 for None and 5 for the fade; renumbering
  // either would break it. A single moving direction is enough to choose the popup for both.
  const bool moving =
      PanelAnimWorksOnBody(static_cast<int>(animIn)) || PanelAnimWorksOnBody(static_cast<int>(animOut));
  body = moving && popup ? popup.Get() : &RectTransform::Of(gameObject());
  // Read while the body is at rest. Calling Setup during a slide would record a place halfway as
  // the rest position.
  bodyInitialPosition = body->anchoredPosition();
}

// The kills come before the writes, so that no running tween overwrites the restored alpha,
// position and scale.
void PanelAnim::ResetState() {
  Tweens::KillOwnedBy(*this);
  if (platform::ui::CanvasGroup* group = rootGraphic.Get()) group->SetAlpha(1.0f);
  if (RectTransform* b = body.Get()) {
    // Moves name this transform as their target, so a kill by target reaches them too.
    Tweens::Kill(b->transform());
    b->SetAnchoredPosition(bodyInitialPosition);
    b->transform().SetLocalScale(platform::Vector3(1.0f));
  }
  if (UIPanel* panel = target.Get()) panel->transform().SetLocalScale(platform::Vector3(1.0f));
}

// The distance is measured from where the body stands now. Callers therefore put it at rest first
// and add the result to the rest position.
Vector2 PanelAnim::OffscreenOffset(Side side) const {
  RectTransform* b = body.Get();
  if (b == nullptr || side == Side::None) return Vector2(0.0f);
  // Brings the layout up to date before the sizes are read, as a panel that has just opened may
  // not have been laid out yet.
  if (platform::ui::UiSystem* ui = platform::ui::UiSystem::Current()) ui->UpdateLayout();
  const platform::ui::Canvas* canvas = b->canvas();
  // Without a canvas an area of 540 by 960 is assumed, so a slide still has a distance to cover.
  const Vector2 canvasSize = canvas != nullptr ? canvas->size() : Vector2(540.0f, 960.0f);
  const Vector2 canvasCentre = canvasSize * 0.5f;
  const platform::ui::Rect rect = b->CanvasRect();
  const Vector2 half = canvasSize * 0.5f + rect.size() * 0.5f;
  const Vector2 centre = rect.center();
  // Just past the edge on that side: the body's near edge meets the canvas's far edge.
  switch (side) {
    case Side::Top:
      // On a canvas 960 high, a body 300 high centred at y = 600 has half.y = 630 and gets 630 +
      // (480 - 600) = 510. Its centre lands at 1110 and its lower edge at 960.
      return {0.0f, half.y + (canvasCentre.y - centre.y)};
    case Side::Bottom:
      return {0.0f, -(half.y + (centre.y - canvasCentre.y))};
    case Side::Right:
      return {half.x + (canvasCentre.x - centre.x), 0.0f};
    case Side::Left:
      // On a canvas 540 wide, a body 400 wide centred at x = 200 gets -(470 + (200 - 270)) = -400.
      // Its centre lands at -200 and its right edge at 0.
      return {-(half.x + (centre.x - canvasCentre.x)), 0.0f};
    case Side::None:
      break;
  }
  return Vector2(0.0f);
}

Tween PanelAnim::Move(const Vector2& to, float duration, bool separateAxis, Ease ease, const AnimationCurve& curve,
                      Ease xEase, const AnimationCurve& xCurve, Ease yEase, const AnimationCurve& yCurve) {
  // The lambdas carry their own reference and test it at each step, so a body destroyed during the
  // slide is left alone. At the call itself the body must exist, since its transform is used
  // directly; AnimIn and AnimOut check that.
  platform::Ref<RectTransform> moving = body;
  if (!separateAxis) {
    Tween t = Tweens::To<Vector2>([moving] { return moving ? moving->anchoredPosition() : Vector2(0.0f); },
                                  [moving](Vector2 v) {
                                    if (moving) moving->SetAnchoredPosition(v);
                                  },
                                  to, duration);
    EasedPanelTween(t, ease, curve);
    return t.SetTarget(moving->transform()).SetLink(*this).SetUpdate(unscaleTime);
  }
  // Two tweens run side by side so that each axis can have its own easing. Each setter writes its
  // own coordinate and reads the other one live, so neither undoes the other's work.
  Tween x = Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
                              [moving](float v) {
                                if (moving) moving->SetAnchoredPosition({v, moving->anchoredPosition().y});
                              },
                              to.x, duration);
  EasedPanelTween(x, xEase, xCurve);
  x.SetTarget(moving->transform()).SetLink(*this).SetUpdate(unscaleTime);
  Tween y = Tweens::To<float>([moving] { return moving ? moving->anchoredPosition().y : 0.0f; },
                              [moving](float v) {
                                if (moving) moving->SetAnchoredPosition({moving->anchoredPosition().x, v});
                              },
                              to.y, duration);
  EasedPanelTween(y, yEase, yCurve);
  return y.SetTarget(moving->transform()).SetLink(*this).SetUpdate(unscaleTime);
}

// Starts from the present alpha. Without a group the setter does nothing but the tween still runs,
// so a fade out still reaches Finish and hides the panel.
Tween PanelAnim::Fade(float to, float duration) {
  platform::Ref<platform::ui::CanvasGroup> group = rootGraphic;
  return Tweens::To<float>([group] { return group ? group->alpha() : 1.0f; },
                           [group](float v) {
                             if (group) group->SetAlpha(v);
                           },
                           to, duration)
      .SetEase(Ease::Linear)
      .SetLink(*this)
      .SetUpdate(unscaleTime);
}

void PanelAnim::Finish(Tween& tween, bool in) {
  // The callback holds a reference instead of a bare this, because the animator may be destroyed
  // before the tween ends.
  platform::Ref<PanelAnim> self(this);
  tween.OnComplete([self, in] {
    PanelAnim* anim = self.Get();
    if (anim == nullptr) return;
    if (in) {
      anim->animInCompletedEvent.OnNext();
      return;
    }
    // Listeners hear of the exit before the routines stop and Hide is called.
    anim->animOutCompletedEvent.OnNext();
    // Nothing timed on the animator may run on a hidden panel.
    anim->StopAllRoutines();
    Tweens::KillOwnedBy(*anim);
    if (UIPanel* panel = anim->target.Get()) panel->Hide();
  });
}

void PanelAnim::AnimIn() {
  // Also repairs what an interrupted exit left behind, such as a half faded group or a body off
  // the canvas. It runs for None as well, which then leaves the panel plainly in place.
  ResetState();
  RectTransform* b = body.Get();
  if (b == nullptr || animIn == AnimInType::None) return;
  Side side = Side::None;
  switch (animIn) {
    case AnimInType::FromTop:
      side = Side::Top;
      break;
    case AnimInType::FromBot:
      side = Side::Bottom;
      break;
    case AnimInType::FromLeft:
      side = Side::Left;
      break;
    case AnimInType::FromRight:
      side = Side::Right;
      break;
    default:
      break;
  }
  if (side != Side::None) {
    if (rootGraphic) {
      rootGraphic->SetAlpha(0.0f);
      // The fade ends before the slide: with animInTime at 0.3 it takes 0.225 seconds. Only the
      // move is given to Finish, so the entry is reported once.
      Fade(1.0f, 0.75f * animInTime).SetDelay(delayAnimIn);
    }
    // Placed outside at once and not when the tween begins, or a delay would show the panel at
    // rest first.
    b->SetAnchoredPosition(bodyInitialPosition + OffscreenOffset(side));
    Tween move = Move(bodyInitialPosition, animInTime, separateAxisAnimIn, animInEasingType, animInCurve,
                      animInXAxisEasingType, animInXAxisCurve, animInYAxisEasingType, animInYAxisCurve);
    move.SetDelay(delayAnimIn);
    Finish(move, true);
  } else if (animIn == AnimInType::FadeAlpha) {
    // Without a group to fade the panel is simply there: report it at once.
    if (!rootGraphic) {
      animInCompletedEvent.OnNext();
      return;
    }
    rootGraphic->SetAlpha(0.0f);
    Tween fade = Fade(1.0f, animInTime);
    fade.SetDelay(delayAnimIn);
    Finish(fade, true);
  } else if (animIn == AnimInType::FromScale) {
    // Set before the delay for the same reason: the body waits at its small scale and does not
    // shrink suddenly when the tween starts.
    b->transform().SetLocalScale(platform::Vector3(initScale));
    Tween scale = Tweens::Scale(b->transform(), 1.0f, animInTime);
    EasedPanelTween(scale, animInEasingType, animInCurve);
    scale.SetDelay(delayAnimIn).SetLink(*this).SetUpdate(unscaleTime);
    Finish(scale, true);
  }
}

void PanelAnim::AnimOut() {
  RectTransform* b = body.Get();
  // With None no event is raised and the panel is not hidden from here.
  if (b == nullptr || animOut == AnimOutType::None) return;
  // Running tweens are stopped but alpha is left as it is, so a fade out goes on from the value an
  // interrupted entry had reached.
  Tweens::KillOwnedBy(*this);
  Tweens::Kill(b->transform());
  Side side = Side::None;
  switch (animOut) {
    case AnimOutType::ToTop:
      side = Side::Top;
      break;
    case AnimOutType::ToBot:
      side = Side::Bottom;
      break;
    case AnimOutType::ToLeft:
      side = Side::Left;
      break;
    case AnimOutType::ToRight:
      side = Side::Right;
      break;
    default:
      break;
  }
  if (side != Side::None) {
    if (rootGraphic) Fade(0.0f, 0.75f * animOutTime);
    // Back to rest before OffscreenOffset measures. From a half finished entry the distance would
    // be counted from the wrong place and then added to the rest position.
    b->SetAnchoredPosition(bodyInitialPosition);
    Tween move =
        Move(bodyInitialPosition + OffscreenOffset(side), animOutTime, separateAxisAnimOut, animOutEasingType,
             animOutCurve, animOutXAxisEasingType, animOutXAxisCurve, animOutYAxisEasingType, animOutYAxisCurve);
    Finish(move, false);
  } else if (animOut == AnimOutType::FadeAlpha) {
    Tween fade = Fade(0.0f, animOutTime);
    Finish(fade, false);
  } else if (animOut == AnimOutType::ToScale) {
    // Scaling alone leaves the body visible: by default it shrinks to 0.8 in 0.2 seconds and
    // disappears only when Finish hides the panel.
    Tween scale = Tweens::Scale(b->transform(), targetScale, animOutTime);
    EasedPanelTween(scale, animOutEasingType, animOutCurve);
    scale.SetLink(*this).SetUpdate(unscaleTime);
    Finish(scale, false);
  }
}
