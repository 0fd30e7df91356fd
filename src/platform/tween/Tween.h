#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"

namespace platform {

class AnimationCurve;
class Component;
class GameObject;
class Object;
struct TweenData;

// How a looping tween starts its next loop: from the start again, back the
// other way, or onwards from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its end: the shortest way (quaternions), through
// the Euler angles as given (more than a full turn), or by adding the angles
// about the object's own axes to its start rotation.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

// What the death or the deactivation of a linked owner does to a tween.
enum class LinkBehaviour { KillOnDestroy, KillOnDisable, PauseOnDisable };

// Names a running tween. Cheap to copy and safe to keep across frames: once the
// tween has died (completed, killed, its owner or target destroyed) the handle
// is inert; every setting is ignored and IsActive() is false, even when the
// pool slot has been reused by a newer tween.
//
// Settings are meant to be chained right after creation:
//   Tweens::Move(transform(), target, 0.5f).SetEase(Ease::OutQuad).SetLink(*this).OnComplete([this] { Land(); });
// A tween starts advancing in the tween phase of the frame it was created in,
// or of the next frame when created from a tween callback. Start values are
// read when it starts (after its delay), so tweens queued in a sequence pick
// up where the previous step left off.
//
// Callbacks: OnStart when it starts after the delay, OnUpdate after each
// advance, OnStepComplete at the end of each loop, OnComplete once at the end,
// OnKill whenever it dies (after OnComplete, or when killed). A tween that is
// killed, or whose owner or target is destroyed, never runs OnComplete. Each
// setter replaces the previous action, AddOnComplete adds one.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // `overshootOrAmplitude` tunes Back and Elastic, `period` Elastic.
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = Easing::Default);
  // The curve's keys, mapped over the tween's progress, give the eased progress.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // `loops` plays in all (1 is a single play), -1 loops endlessly.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given at creation becomes a speed: units (degrees for
  // rotations) per second; the duration follows from the distance at start.
  Tween& SetSpeedBased(bool value = true);
  // true: advance with unscaled time, unaffected by Time::SetTimeScale.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool value = true);
  // Plays from the given end value to the current one. Jumps to the given value
  // at once, so nothing flashes at the old value before the tween starts.
  // With `relative`, the given value is an offset from the current one.
  Tween& From(bool relative = false);
  // Binds the tween to `owner`: it dies with it (unless it is only paused, see
  // LinkBehaviour), before it could run again. Bind every tween whose callbacks
  // capture the owner.
  Tween& SetLink(Component& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  Tween& SetLink(GameObject& owner, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
  // The object this tween works on, for Tweens::Kill(target); the tween dies
  // when it is destroyed. Transform tweens target their transform already.
  Tween& SetTarget(Object& target);

  Tween& OnStart(std::function<void()> action);
  Tween& OnUpdate(std::function<void()> action);
  Tween& OnStepComplete(std::function<void()> action);
  Tween& OnComplete(std::function<void()> action);
  Tween& OnKill(std::function<void()> action);
  // Runs `action` after the OnComplete action the tween already has, for
  // helpers that chain tweens without taking over the caller's callback.
  Tween& AddOnComplete(std::function<void()> action);

  // Stops the tween for good; with `complete` it first jumps to its end and
  // runs OnComplete (an endless tween ends its current loop).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Alive: not yet completed nor killed.
  bool IsActive() const;
  // Alive and not paused (also while waiting for its delay).
  bool IsPlaying() const;
  // One loop's length, or all loops (infinite when endless). A speed-based
  // tween knows its duration once it has started; before, this is 0.
  float Duration(bool includeLoops = true) const;
  // Time played after the delay, over all loops or within the current one.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t serial) : slot(slot), serial(serial) {}
  TweenData* Data() const;

  uint32_t slot = 0;
  uint32_t serial = 0;
};

}  // namespace platform
