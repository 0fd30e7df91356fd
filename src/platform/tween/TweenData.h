#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace platform {

class Component;
class Transform;

// Internal state of one tween, kept in the TweenManager's pool. Only the tween
// files use it; game code holds Tween handles.

enum class TweenKind : uint8_t {
  Empty,  // delayed calls: time passes, nothing is applied
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LookAt,
  Scale,
  Float,
  Vector2,
  Vector3,
  Color,
  Fade,
  Int,
  Sequence,
};

template <class T>
struct TweenAccess {
  std::function<T()> get;
  std::function<void(T)> set;
};

using TweenAccessor = std::variant<std::monostate, TweenAccess<float>, TweenAccess<platform::Vector2>,
                                   TweenAccess<platform::Vector3>, TweenAccess<platform::Color>, TweenAccess<int>>;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceStep {
  double time = 0.0;
  double span = 0.0;   // delay + every loop of the nested tween; 0 for a callback
  uint32_t child = 0;  // pool slot of the nested tween, 0 for a callback
  std::function<void()> callback;
};

enum class TweenLinkKind : uint8_t { None, Component, GameObject };

// Fields read on every frame come first, so an advancing tween touches few
// cache lines.
struct TweenData {
  uint32_t serial = 0;  // 0 while the slot is free
  uint32_t parent = 0;  // slot of the owning sequence, 0 for a root tween

  // Timing. `position` is this tween's own clock, delay included.
  double position = 0.0;
  float delay = 0.0f;
  float duration = 0.0f;  // seconds; units per second while speed-based and not started
  int loops = 1;          // -1: endless
  int completedLoops = 0;
  Ease ease = Ease::OutQuad;
  float easeParameter = Easing::Default;
  float easePeriod = Easing::Default;
  LoopType loopType = LoopType::Restart;
  RotateMode rotateMode = RotateMode::Fast;
  LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
  TweenKind kind = TweenKind::Empty;
  TweenLinkKind linkKind = TweenLinkKind::None;
  bool alive = false;
  bool paused = false;
  bool ignoreTimeScale = false;
  bool started = false;      // start values captured
  bool startCalled = false;  // OnStart ran
  bool complete = false;     // reached its end (nested tweens stay alive until their sequence dies)
  bool hasTarget = false;
  bool targetIsTransform = false;  // the target needs no check of its own
  bool useCurve = false;
  bool speedBased = false;
  bool relative = false;
  bool killNotified = false;

  // What is tweened and what the tween is bound to.
  Ref<Transform> transform;
  Ref<Object> target;
  Ref<Object> owner;

  // Values: vectors, floats and colours in start/end, rotations in the
  // quaternions (or Euler angles in start/end), integers in the doubles.
  Vector4 start{0.0f};
  Vector4 end{0.0f};
  Quaternion startRotation = math::Identity();
  Quaternion endRotation = math::Identity();

  std::function<void()> onUpdate;

  // Read now and then.
  Ref<Component> lifetimeHolder;  // whose lifetime bag holds our end action
  Lifetime::Handle lifetimeHandle = Lifetime::None;
  Vector3 lookPoint{0.0f};
  Vector3 lookUp = math::Up;
  double startNumber = 0.0;
  double endNumber = 0.0;
  TweenAccessor access;
  AnimationCurve curve;

  std::function<void()> onStart;
  std::function<void()> onStepComplete;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  // Sequences.
  std::vector<SequenceStep> steps;
  double lastStepTime = 0.0;  // where Join places the next step
  double timeline = -1.0;     // position on the timeline within the current loop; -1 before its start
  int sequenceLoop = 0;
  uint32_t timelineMoves = 0;  // tells a timeline walk that a callback moved the timeline under it

  // Back to a free slot, keeping the step list's storage for the next sequence.
  void Reset() {
    std::vector<SequenceStep> keep = std::move(steps);
    keep.clear();
    *this = TweenData{};
    steps = std::move(keep);
  }
};

}  // namespace platform
