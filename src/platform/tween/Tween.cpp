/*
 * Implements the handle through which callers configure and control a pooled tween. Each operation
 * looks up the TweenData from slot and serial, then changes its fields or passes work that touches
 * other state, such as links, start values and death, to the TweenManager. Playback happens there,
 * so most setters only store what a later advance reads.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace platform {

// Every operation resolves the handle first; a dead tween ignores it.
TweenData* Tween::Data() const {
  TweenManager* manager = TweenManager::Current();
  // The serial must match as well as the slot, or an old handle would reach the newer tween that
  // now uses the slot.
  return manager == nullptr ? nullptr : manager->Resolve(slot, serial);
}

// Passing both defaults also clears parameters left by an earlier SetEase.
Tween& Tween::SetEase(Ease ease) { return SetEase(ease, Easing::Default, Easing::Default); }

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->ease = ease;
  data->easeParameter = overshootOrAmplitude;
  data->easePeriod = period;
  // The curve takes precedence during playback, so it must be switched off for the new ease to
  // show.
  data->useCurve = false;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  // An empty curve evaluates to 0 throughout and would hold the tween at its start value, so the
  // previous ease is kept.
  if (curve.Empty()) {
    Log::Warning("an empty curve cannot ease a tween");
    return *this;
  }
  // The tween keeps its own copy, so the caller's curve may be a temporary.
  data->curve = curve;
  data->useCurve = true;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  // Any negative count becomes -1, the endless mark, and 0 becomes a single play.
  data->loops = loops < 0 ? -1 : std::max(1, loops);
  data->loopType = type;
  return *this;
}

Tween& Tween::SetSpeedBased(bool value) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  // Sequences and delayed calls have no distance to divide by a speed. Once started, the duration
  // has already been settled in seconds, and a later switch would not convert it.
  if (data->kind == TweenKind::Sequence || data->kind == TweenKind::Empty || data->started) {
    Log::Warning("only a value tween that has not started can be speed-based");
    return *this;
  }
  data->speedBased = value;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool value) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  // The offset is added to the end value once, when the start values are captured, so a later
  // change would have no effect.
  if (data->started) {
    Log::Warning("SetRelative() comes before the tween starts (and before From())");
    return *this;
  }
  data->relative = value;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (Data() == nullptr) return *this;
  // This captures the start values at once, which marks the tween as started. SetSpeedBased must
  // therefore come earlier in the chain, and the argument here replaces an earlier SetRelative.
  TweenManager::Current()->From(slot, relative);
  return *this;
}

Tween& Tween::SetLink(Component& owner, LinkBehaviour behaviour) {
  if (Data() == nullptr) return *this;
  // The component is passed twice: its lifetime bag holds the action that kills the tween, and it
  // is the owner whose state is checked each frame.
  TweenManager::Current()->Link(slot, owner, owner, TweenLinkKind::Component, behaviour);
  return *this;
}

Tween& Tween::SetLink(GameObject& owner, LinkBehaviour behaviour) {
  if (Data() == nullptr) return *this;
  // An object has no lifetime bag of its own; its transform dies with it.
  TweenManager::Current()->Link(slot, owner.transform(), owner, TweenLinkKind::GameObject, behaviour);
  return *this;
}

Tween& Tween::SetTarget(Object& target) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->target = Ref<Object>(target);
  data->hasTarget = true;
  // Makes each advance check the new target. A transform tween still checks its transform
  // separately.
  data->targetIsTransform = false;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->onStart = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->onUpdate = std::move(action);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->onStepComplete = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->onComplete = std::move(action);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  data->onKill = std::move(action);
  return *this;
}

Tween& Tween::AddOnComplete(std::function<void()> action) {
  TweenData* data = Data();
  if (data == nullptr) return *this;
  // An empty action must not be chained, since calling an empty std::function throws.
  if (!action) return *this;
  if (!data->onComplete) {
    data->onComplete = std::move(action);
  } else {
    // Both actions move into one wrapper that runs them in the order added; a third call wraps
    // this pair again.
    data->onComplete = [first = std::move(data->onComplete), then = std::move(action)] {
      first();
      then();
    };
  }
  return *this;
}

void Tween::Kill(bool complete) {
  const TweenData* data = Data();
  if (data == nullptr) return;
  // The manager would kill a nested tween without completing it, so the request is refused here. A
  // plain Kill still goes through.
  if (complete && data->parent != 0) {
    Log::Warning("a tween nested in a sequence completes with its sequence");
    return;
  }
  TweenManager::Current()->Kill(slot, complete);
}

void Tween::Pause() {
  TweenData* data = Data();
  if (data == nullptr) return;
  // The clock keeps its position for Play to resume from. The owner is checked before this flag,
  // so a paused root tween still dies with its owner.
  data->paused = true;
}

void Tween::Play() {
  TweenData* data = Data();
  if (data == nullptr) return;
  data->paused = false;
}

bool Tween::IsActive() const { return Data() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenData* data = Data();
  return data != nullptr && !data->paused;
}

float Tween::Duration(bool includeLoops) const {
  const TweenData* data = Data();
  // Until a speed-based tween starts, the duration field holds its speed and not a time.
  if (data == nullptr || (data->speedBased && !data->started)) return 0.0f;
  if (!includeLoops) return data->duration;
  if (data->loops < 0) return std::numeric_limits<float>::infinity();
  return data->duration * static_cast<float>(data->loops);
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenData* data = Data();
  if (data == nullptr) return 0.0f;
  // The clock includes the delay: with a delay of 1 s and a position of 0.4 s the difference is
  // negative, and 0 is reported.
  const double local = std::max(0.0, data->position - data->delay);
  if (includeLoops) return static_cast<float>(local);
  // With a delay of 1 s, loops of 2 s and a position of 6 s, 5 s have been played and two loops
  // completed, leaving 1 s. A loop may be counted a rounding margin early, so the result is
  // clamped at 0.
  return static_cast<float>(std::max(0.0, local - static_cast<double>(data->duration) * data->completedLoops));
}

int Tween::CompletedLoops() const {
  const TweenData* data = Data();
  return data == nullptr ? 0 : data->completedLoops;
}

}  // namespace platform
