#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class Component;
class GameObject;
class Object;
class Transform;

// The kinds of value a getter/setter tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// Creates tweens on the running engine's TweenManager. Every tween starts
// playing on its own; see Tween for settings and callbacks. Durations are in
// seconds (units per second once speed-based).
class Tweens {
 public:
  // The ease of a tween that sets none. Sequences and delayed calls are linear.
  static constexpr Ease DefaultEase = Ease::OutQuad;

  // Transform tweens: the transform is the target, so destroying its object
  // kills them, and Kill(transform) stops them.
  static Tween Move(Transform& transform, const Vector3& position, float duration);
  static Tween LocalMove(Transform& transform, const Vector3& localPosition, float duration);
  // Shortest way to the rotation.
  static Tween Rotate(Transform& transform, const Quaternion& rotation, float duration);
  static Tween Rotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, const Quaternion& localRotation, float duration);
  static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration,
                           RotateMode mode = RotateMode::Fast);
  // Turns (shortest way) until the forward axis points at `worldPoint`; the
  // end rotation is taken when the tween starts.
  static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration, const Vector3& up = math::Up);
  static Tween Scale(Transform& transform, const Vector3& localScale, float duration);
  static Tween Scale(Transform& transform, float uniformScale, float duration);

  // A value reached through a getter and a setter: float, int (rounded to the
  // nearest), Vector2, Vector3 or Color. Give the end value its exact type:
  //   Tweens::To([this] { return shown; }, [this](int v) { SetShown(v); }, 250, 1.0f).SetLink(*this);
  template <TweenValue T>
  static Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                  T end, float duration);
  // The alpha of a colour, leaving its other channels as the getter gives them.
  static Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
  // A fill amount in [0, 1] (bars, radial timers).
  static Tween Fill(std::function<float()> getter, std::function<void(float)> setter, float amount, float duration) {
    return To<float>(std::move(getter), std::move(setter), amount, duration);
  }

  static platform::Sequence Sequence();

  // Runs `action` once `seconds` have passed (unscaled time with
  // `ignoreTimeScale`). Killing the returned tween cancels it; Complete() runs
  // the action at once. With loops, the action runs at the end of each loop.
  static Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = false);
  // The same, bound to `owner`: cancelled when the owner is destroyed.
  static Tween DelayedCall(Component& owner, float seconds, std::function<void()> action, bool ignoreTimeScale = false);
  static Tween DelayedCall(GameObject& owner, float seconds, std::function<void()> action,
                           bool ignoreTimeScale = false);

  // Kill the tweens whose target is `target`, or that are linked to `owner`, or
  // all of them; with `complete` they first jump to their end and run
  // OnComplete. A matching tween nested in a sequence is only killed. Return
  // how many tweens they stopped.
  static int Kill(const Object& target, bool complete = false);
  static int KillOwnedBy(const Object& owner, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object& target);
};

}  // namespace platform
