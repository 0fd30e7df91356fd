#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// Absorbs the rounding of summed float frame steps, so a 0.5 s tween ends on
// the 30th frame at 60 fps and not the 31st (the routines use the same).
constexpr double TweenTimeEpsilon = 1e-5;

// Serials are unique across managers, so a handle kept from an earlier engine
// never names a tween of a later one.
uint32_t NextSerial() {
  static uint32_t next = 0;
  if (++next == 0) next = 1;
  return next;
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Color ToColor(const Vector4& v) { return Color{v.x, v.y, v.z, v.w}; }
Vector4 FromColor(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

// `delta` applied `times` times, as one rotation about its axis.
Quaternion Repeat(const Quaternion& delta, int times) {
  const float angle = glm::angle(delta);
  if (times == 0 || angle < 1e-6f) return math::Identity();
  return glm::angleAxis(angle * static_cast<float>(times), glm::axis(delta));
}

bool IsTransformKind(TweenKind kind) {
  switch (kind) {
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
    case TweenKind::LookAt:
    case TweenKind::Scale:
      return true;
    default:
      return false;
  }
}

}  // namespace

TweenManager::TweenManager(Engine& owningEngine) : engine(owningEngine) {
  NewSlot();  // slot 0 stands for "none"
  hook = engine.AddHook(Engine::Phase::Timers, [this] { Tick(); });
}

TweenManager::~TweenManager() {
  engine.RemoveHook(hook);
  // Scenes unload before modules, so owners are normally gone; drop our end
  // actions from any that are not, without running callbacks at shutdown.
  for (uint32_t index = 1; index < slotCount; ++index) Unlink(Slot(index));
}

TweenManager* TweenManager::Current() {
  Engine* current = Engine::Current();
  return current == nullptr ? nullptr : current->FindModule<TweenManager>();
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (uint32_t index : active) {
    const TweenData& data = Slot(index);
    if (data.alive && data.parent == 0) ++count;
  }
  return count;
}

TweenData* TweenManager::Resolve(uint32_t slot, uint32_t serial) {
  if (slot == 0 || slot >= slotCount) return nullptr;
  TweenData& data = Slot(slot);
  return data.serial == serial && data.alive ? &data : nullptr;
}

const TweenData* TweenManager::Resolve(uint32_t slot, uint32_t serial) const {
  return const_cast<TweenManager*>(this)->Resolve(slot, serial);
}

uint32_t TweenManager::Create(TweenKind kind, float duration) {
  uint32_t index;
  if (freeSlots.empty()) {
    index = NewSlot();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  TweenData& data = Slot(index);
  data.serial = NextSerial();
  data.alive = true;
  data.kind = kind;
  data.duration = std::max(0.0f, duration);
  data.ease = kind == TweenKind::Sequence || kind == TweenKind::Empty ? Ease::Linear : Tweens::DefaultEase;
  active.push_back(index);
  return index;
}

uint32_t TweenManager::NewSlot() {
  if (slotCount % ChunkSize == 0) chunks.push_back(std::make_unique<TweenData[]>(ChunkSize));
  return slotCount++;
}

uint32_t TweenManager::CreateForTransform(TweenKind kind, Transform& transform, float duration) {
  const uint32_t index = Create(kind, duration);
  TweenData& data = Slot(index);
  data.transform = Ref<Transform>(transform);
  data.target = Ref<Object>(transform);
  data.hasTarget = true;
  data.targetIsTransform = true;
  return index;
}

// ---------------------------------------------------------------- playback

void TweenManager::Tick() {
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // Tweens created by callbacks during this pass wait for the next frame.
  const size_t count = active.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active[i];
    TweenData& data = Slot(index);
    if (!data.alive || data.parent != 0) continue;
    if (!LinkAllowsAdvance(index) || data.paused) continue;
    Advance(index, data.ignoreTimeScale ? unscaled : scaled);
  }
  if (collectNeeded) Collect();
}

bool TweenManager::LinkAllowsAdvance(uint32_t index) {
  TweenData& data = Slot(index);
  if (data.linkKind == TweenLinkKind::None) return true;
  // The owner's lifetime bag normally kills us when it is destroyed; this also
  // covers owners freed without their destroy step, and the disable behaviours.
  Object* owner = data.owner.Get();
  bool activeNow = false;
  bool dead = owner == nullptr;
  if (!dead && data.linkKind == TweenLinkKind::Component) {
    auto* component = static_cast<Component*>(owner);
    dead = component->IsDestroyed();
    activeNow = component->IsActiveAndEnabled();
  } else if (!dead) {
    auto* object = static_cast<GameObject*>(owner);
    dead = object->IsDestroyed();
    activeNow = object->activeInHierarchy();
  }
  if (dead || (!activeNow && data.linkBehaviour == LinkBehaviour::KillOnDisable)) {
    Kill(index, false);
    return false;
  }
  return activeNow || data.linkBehaviour != LinkBehaviour::PauseOnDisable;
}

void TweenManager::Advance(uint32_t index, double step) {
  Goto(index, Slot(index).position + step, false);
  TweenData& data = Slot(index);
  if (data.alive && data.complete) Die(index);
}

// Moves a tween's own clock to `time` (delay included) and applies it: start
// values when first reached, loops, callbacks. With `finish` it jumps to its
// end instead. Nested tweens are moved by their sequence, also backwards.
void TweenManager::Goto(uint32_t index, double time, bool finish) {
  TweenData& data = Slot(index);
  const bool backward = !finish && time < data.position;
  data.position = time;
  if (!finish && time - data.delay + TweenTimeEpsilon < 0.0) {
    // Waiting for the delay. A sequence rewinding past our start shows the start.
    if (backward && data.started) {
      if (data.kind == TweenKind::Sequence) {
        MoveTimeline(index, 0.0);
      } else {
        Apply(index, 0, 0.0);
      }
      data.completedLoops = 0;
      data.complete = false;
    }
    return;
  }
  if (!data.started && !Startup(index)) return;
  if (!data.startCalled) {
    data.startCalled = true;
    if (!Invoke(index, &TweenData::onStart)) return;
  }

  const double length = data.duration;
  const bool endless = data.loops < 0;
  const int loops = endless ? 0 : data.loops;
  if (finish && !endless) data.position = data.delay + length * loops;
  const double local = std::max(0.0, data.position - data.delay);

  int loop;
  double progress;
  bool finished;
  if (finish) {
    finished = true;
    progress = 1.0;
    loop = endless ? static_cast<int>(std::floor(local / length)) : loops - 1;
  } else if (!endless && local + TweenTimeEpsilon >= length * loops) {
    finished = true;
    progress = 1.0;
    loop = loops - 1;
  } else {
    finished = false;
    loop = static_cast<int>(std::floor((local + TweenTimeEpsilon) / length));
    progress = std::clamp((local - loop * length) / length, 0.0, 1.0);
  }

  if (data.kind == TweenKind::Sequence) {
    if (!GotoSequence(index, loop, progress)) return;
  } else if (!Apply(index, loop, progress)) {
    return;
  }
  if (!Invoke(index, &TweenData::onUpdate)) return;

  const int done = finished ? loop + 1 : loop;
  if (backward) {
    data.completedLoops = done;
  } else {
    while (data.completedLoops < done) {
      ++data.completedLoops;
      if (!Invoke(index, &TweenData::onStepComplete)) return;
    }
  }
  if (!finished || backward) {
    data.complete = false;
  } else if (!data.complete) {
    data.complete = true;
    Invoke(index, &TweenData::onComplete);
  }
}

// Captures the start values; false when the tween died doing so.
bool TweenManager::Startup(uint32_t index) {
  TweenData& data = Slot(index);
  data.started = true;
  Transform* transform = nullptr;
  if (IsTransformKind(data.kind)) {
    transform = data.transform.Get();
    if (transform == nullptr) {
      Kill(index, false);
      return false;
    }
  }
  float distance = 0.0f;
  switch (data.kind) {
    case TweenKind::Empty:
      break;
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::Scale: {
      const Vector3 now = data.kind == TweenKind::Position        ? transform->position()
                          : data.kind == TweenKind::LocalPosition ? transform->localPosition()
                                                                  : transform->localScale();
      data.start = Vector4(now, 0.0f);
      if (data.relative) data.end += data.start;
      distance = glm::length(Vector3(data.end - data.start));
      break;
    }
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      const Quaternion now = data.kind == TweenKind::Rotation ? transform->rotation() : transform->localRotation();
      data.startRotation = now;
      if (data.rotateMode == RotateMode::Fast) {
        if (data.relative) data.endRotation = now * data.endRotation;
        distance = math::Angle(data.startRotation, data.endRotation);
      } else if (data.rotateMode == RotateMode::FastBeyond360) {
        data.start = Vector4(math::ToEuler(now), 0.0f);
        if (data.relative) data.end += data.start;
        distance = glm::length(Vector3(data.end - data.start));
      } else {  // LocalAxisAdd: the angles are always added to the start
        data.start = Vector4(0.0f);
        distance = glm::length(Vector3(data.end));
      }
      break;
    }
    case TweenKind::LookAt: {
      data.startRotation = transform->rotation();
      const Vector3 direction = data.lookPoint - transform->position();
      data.endRotation =
          glm::length(direction) < 1e-6f ? data.startRotation : math::LookRotation(direction, data.lookUp);
      data.rotateMode = RotateMode::Fast;
      distance = math::Angle(data.startRotation, data.endRotation);
      break;
    }
    case TweenKind::Float:
      data.start.x = std::get<TweenAccess<float>>(data.access).get();
      if (data.relative) data.end.x += data.start.x;
      distance = std::fabs(data.end.x - data.start.x);
      break;
    case TweenKind::Vector2:
      data.start = Vector4(std::get<TweenAccess<Vector2>>(data.access).get(), 0.0f, 0.0f);
      if (data.relative) data.end += data.start;
      distance = glm::length(Vector2(data.end - data.start));
      break;
    case TweenKind::Vector3:
      data.start = Vector4(std::get<TweenAccess<Vector3>>(data.access).get(), 0.0f);
      if (data.relative) data.end += data.start;
      distance = glm::length(Vector3(data.end - data.start));
      break;
    case TweenKind::Color:
      data.start = FromColor(std::get<TweenAccess<Color>>(data.access).get());
      if (data.relative) data.end += data.start;
      distance = glm::length(data.end - data.start);
      break;
    case TweenKind::Fade:
      data.start.x = std::get<TweenAccess<Color>>(data.access).get().a;
      if (data.relative) data.end.x += data.start.x;
      distance = std::fabs(data.end.x - data.start.x);
      break;
    case TweenKind::Int:
      data.startNumber = std::get<TweenAccess<int>>(data.access).get();
      if (data.relative) data.endNumber += data.startNumber;
      distance = static_cast<float>(std::fabs(data.endNumber - data.startNumber));
      break;
    case TweenKind::Sequence:
      // Time order, so a jump across the timeline runs its steps in order.
      std::stable_sort(data.steps.begin(), data.steps.end(),
                       [](const SequenceStep& a, const SequenceStep& b) { return a.time < b.time; });
      break;
  }
  if (data.speedBased) {
    const float speed = data.duration;
    data.duration = speed > 0.0f ? distance / speed : 0.0f;
  }
  if (data.loops < 0 && data.duration <= 0.0f) {
    // An endless loop of no length would spin forever within one frame.
    Log::Warning("an endless tween of zero duration plays once");
    data.loops = 1;
  }
  return data.alive;
}

float TweenManager::EasedProgress(const TweenData& data, double progress) const {
  const auto t = static_cast<float>(progress);
  if (data.useCurve) return data.curve.EvaluateNormalized(t);
  return Easing::Evaluate(data.ease, t, data.easeParameter, data.easePeriod);
}

// Sets the tweened value for `progress` in [0, 1] of loop `loop`; false when
// the tween died (its target is gone, or a setter killed it).
bool TweenManager::Apply(uint32_t index, int loop, double progress) {
  TweenData& data = Slot(index);
  if (data.hasTarget && !data.targetIsTransform && data.target.Get() == nullptr) {
    Kill(index, false);
    return false;
  }
  Transform* transform = nullptr;
  if (IsTransformKind(data.kind)) {
    transform = data.transform.Get();
    if (transform == nullptr) {
      Kill(index, false);
      return false;
    }
  }
  const bool backwards = data.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float eased = EasedProgress(data, backwards ? 1.0 - progress : progress);
  const int onwards = data.loopType == LoopType::Incremental ? loop : 0;
  const float t = eased + static_cast<float>(onwards);
  switch (data.kind) {
    case TweenKind::Empty:
    case TweenKind::Sequence:
      break;
    case TweenKind::Position:
      transform->SetPosition(Vector3(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::LocalPosition:
      transform->SetLocalPosition(Vector3(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::Scale:
      transform->SetLocalScale(Vector3(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
    case TweenKind::LookAt: {
      Quaternion rotation;
      if (data.rotateMode == RotateMode::Fast) {
        // glm's slerp takes the shorter arc and extrapolates for overshooting eases.
        rotation = glm::slerp(data.startRotation, data.endRotation, eased);
        if (onwards > 0) rotation = Repeat(data.endRotation * glm::inverse(data.startRotation), onwards) * rotation;
      } else if (data.rotateMode == RotateMode::FastBeyond360) {
        rotation = math::Euler(Vector3(Lerp(data.start, data.end, t)));
      } else {
        rotation = data.startRotation * math::Euler(Vector3(Lerp(data.start, data.end, t)));
      }
      if (data.kind == TweenKind::LocalRotation) {
        transform->SetLocalRotation(rotation);
      } else {
        transform->SetRotation(rotation);
      }
      break;
    }
    case TweenKind::Float:
      std::get<TweenAccess<float>>(data.access).set(math::Lerp(data.start.x, data.end.x, t));
      break;
    case TweenKind::Vector2:
      std::get<TweenAccess<Vector2>>(data.access).set(Vector2(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::Vector3:
      std::get<TweenAccess<Vector3>>(data.access).set(Vector3(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::Color:
      std::get<TweenAccess<Color>>(data.access).set(ToColor(Lerp(data.start, data.end, t)));
      break;
    case TweenKind::Fade: {
      auto& access = std::get<TweenAccess<Color>>(data.access);
      Color color = access.get();
      color.a = math::Lerp(data.start.x, data.end.x, t);
      access.set(color);
      break;
    }
    case TweenKind::Int: {
      const double value = data.startNumber + (data.endNumber - data.startNumber) * static_cast<double>(t);
      std::get<TweenAccess<int>>(data.access).set(static_cast<int>(std::lround(value)));
      break;
    }
  }
  return data.alive;
}

// Brings a sequence's timeline to `progress` of loop `loop`: finishes the loops
// in between (rewinding the nested tweens for restart loops) and moves the
// nested tweens and callbacks it passes. False when the sequence died.
bool TweenManager::GotoSequence(uint32_t index, int loop, double progress) {
  TweenData& data = Slot(index);
  const double length = data.duration;
  auto timelineAt = [&](int atLoop, double atProgress) {
    const bool backwards = data.loopType == LoopType::Yoyo && atLoop % 2 == 1;
    return length * static_cast<double>(EasedProgress(data, backwards ? 1.0 - atProgress : atProgress));
  };
  while (data.sequenceLoop < loop) {
    if (!MoveTimeline(index, timelineAt(data.sequenceLoop, 1.0))) return false;
    ++data.sequenceLoop;
    ++data.completedLoops;
    if (!Invoke(index, &TweenData::onStepComplete)) return false;
    if (data.loopType != LoopType::Yoyo) {
      for (size_t i = data.steps.size(); i-- > 0;) {
        if (data.steps[i].child != 0) Rewind(data.steps[i].child);
      }
      data.timeline = -1.0;
    }
  }
  // A yoyo parent playing us backwards across our loops: jump between them.
  if (data.sequenceLoop > loop) data.sequenceLoop = loop;
  return MoveTimeline(index, timelineAt(loop, progress));
}

// Walks the timeline from where it is to `to`: forwards in time order,
// backwards in reverse, moving each nested tween it reaches and running each
// callback it passes.
bool TweenManager::MoveTimeline(uint32_t index, double to) {
  TweenData& data = Slot(index);
  const double from = data.timeline;
  const uint32_t walk = ++data.timelineMoves;
  auto interrupted = [&] { return !data.alive || data.timelineMoves != walk; };
  if (to >= from) {
    for (size_t i = 0; i < data.steps.size(); ++i) {
      const SequenceStep& step = data.steps[i];
      if (step.time > to) break;
      if (step.child == 0) {
        if (step.time <= from) continue;
        data.timeline = step.time;
        step.callback();
      } else {
        const TweenData& child = Slot(step.child);
        if (!child.alive || child.complete) continue;
        data.timeline = std::max(from, step.time);
        Goto(step.child, std::min(to - step.time, step.span), false);
      }
      if (interrupted()) return data.alive;
    }
  } else {
    for (size_t i = data.steps.size(); i-- > 0;) {
      const SequenceStep& step = data.steps[i];
      if (step.time > from) continue;
      if (step.child == 0) {
        if (step.time >= from || step.time < to) continue;
        data.timeline = step.time;
        step.callback();
      } else {
        const TweenData& child = Slot(step.child);
        if (!child.alive || child.position <= 0.0 || step.time + step.span < to) continue;
        data.timeline = std::min(from, step.time + step.span);
        Goto(step.child, std::clamp(to - step.time, 0.0, step.span), false);
      }
      if (interrupted()) return data.alive;
    }
  }
  data.timeline = to;
  return data.alive;
}

// Back to the start of the timeline without callbacks, for a restart loop.
void TweenManager::Rewind(uint32_t index) {
  TweenData& data = Slot(index);
  if (!data.alive) return;
  if (data.kind == TweenKind::Sequence) {
    for (size_t i = data.steps.size(); i-- > 0;) {
      if (data.steps[i].child != 0) Rewind(data.steps[i].child);
    }
    data.timeline = -1.0;
    data.sequenceLoop = 0;
  } else if (data.started && !Apply(index, 0, 0.0)) {
    return;
  }
  data.position = 0.0;
  data.completedLoops = 0;
  data.complete = false;
}

// Runs one of the tween's actions. The action is moved out while it runs, so
// it may replace itself; false when the tween died meanwhile.
bool TweenManager::Invoke(uint32_t index, std::function<void()> TweenData::*action) {
  TweenData& data = Slot(index);
  if (!(data.*action)) return data.alive;
  std::function<void()> running = std::move(data.*action);
  data.*action = nullptr;
  running();
  if (!(data.*action)) data.*action = std::move(running);
  return data.alive;
}

// ---------------------------------------------------------------- endings

void TweenManager::Finish(uint32_t index) {
  TweenData& data = Slot(index);
  if (!data.alive || data.parent != 0) return;
  if (!data.complete) Goto(index, data.position, true);
  if (data.alive) Die(index);
}

void TweenManager::Kill(uint32_t index, bool complete) {
  TweenData& data = Slot(index);
  if (!data.alive) return;
  if (complete && data.parent == 0) {
    Finish(index);
  } else {
    Die(index);
  }
}

void TweenManager::Die(uint32_t index) {
  if (!Slot(index).alive) return;
  // Everything nested dies first, so no callback below can run a later step.
  MarkDead(index);
  NotifyKilled(index);
}

void TweenManager::MarkDead(uint32_t index) {
  TweenData& data = Slot(index);
  data.alive = false;
  collectNeeded = true;
  for (const SequenceStep& step : data.steps) {
    if (step.child != 0 && Slot(step.child).alive) MarkDead(step.child);
  }
}

void TweenManager::NotifyKilled(uint32_t index) {
  TweenData& data = Slot(index);
  if (data.killNotified) return;
  data.killNotified = true;
  Invoke(index, &TweenData::onKill);
  for (size_t i = 0; i < data.steps.size(); ++i) {
    if (data.steps[i].child != 0) NotifyKilled(data.steps[i].child);
  }
}

void TweenManager::KillFromLifetime(uint32_t slot, uint32_t serial) {
  TweenData* data = Resolve(slot, serial);
  if (data == nullptr) return;
  data->lifetimeHandle = Lifetime::None;  // the bag has already dropped it
  Kill(slot, false);
}

int TweenManager::KillWhere(const std::function<bool(const TweenData&)>& matches, bool complete) {
  int killed = 0;
  // Root tweens first, so a completed sequence completes its nested tweens too;
  // then whatever nested tween still matches.
  for (bool nested : {false, true}) {
    const uint32_t count = slotCount;
    for (uint32_t i = 1; i < count; ++i) {
      const TweenData& data = Slot(i);
      if (!data.alive || (data.parent != 0) != nested || !matches(data)) continue;
      ++killed;
      Kill(i, complete);
    }
  }
  return killed;
}

// ---------------------------------------------------------------- settings

void TweenManager::From(uint32_t index, bool relative) {
  TweenData& data = Slot(index);
  if (data.kind == TweenKind::Sequence || data.kind == TweenKind::Empty || data.started) {
    Log::Warning("From() needs a value tween that has not started");
    return;
  }
  data.relative = relative;
  if (!Startup(index)) return;
  std::swap(data.start, data.end);
  std::swap(data.startNumber, data.endNumber);
  // Added angles keep their base rotation: they turn from base * delta back to base.
  if (data.rotateMode == RotateMode::Fast) std::swap(data.startRotation, data.endRotation);
  Apply(index, 0, 0.0);
}

void TweenManager::Link(uint32_t index, Component& lifetimeHolder, Object& owner, TweenLinkKind kind,
                        LinkBehaviour behaviour) {
  TweenData& data = Slot(index);
  Unlink(data);
  data.owner = Ref<Object>(owner);
  data.linkKind = kind;
  data.linkBehaviour = behaviour;
  data.lifetimeHolder = Ref<Component>(lifetimeHolder);
  const uint32_t serial = data.serial;
  // An owner already destroyed runs this at once, killing the tween.
  data.lifetimeHandle = lifetimeHolder.GetLifetime().Add([index, serial] {
    if (TweenManager* manager = Current()) manager->KillFromLifetime(index, serial);
  });
}

void TweenManager::Unlink(TweenData& data) {
  if (data.lifetimeHandle == Lifetime::None) return;
  if (Component* holder = data.lifetimeHolder.Get()) holder->GetLifetime().Remove(data.lifetimeHandle);
  data.lifetimeHandle = Lifetime::None;
}

bool TweenManager::CanBuild(uint32_t sequence) const {
  const TweenData& data = Slot(sequence);
  if (data.kind != TweenKind::Sequence) return false;
  if (data.started || data.position > 0.0) {
    Log::Warning("a sequence cannot change once it has started");
    return false;
  }
  if (data.parent != 0) {
    Log::Warning("a sequence cannot change once it is nested; build it first");
    return false;
  }
  return true;
}

void TweenManager::AddToSequence(uint32_t sequence, const Tween& tween, double time, bool placeAtEnd) {
  if (!CanBuild(sequence)) return;
  TweenData* child = Resolve(tween.slot, tween.serial);
  if (child == nullptr || tween.slot == sequence) return;
  if (child->parent != 0 || child->startCalled || child->position > 0.0) {
    Log::Warning("only a new tween that is in no sequence can be added to a sequence");
    return;
  }
  if (child->loops < 0) {
    Log::Warning("an endless tween in a sequence plays once");
    child->loops = 1;
  }
  if (child->speedBased && !child->started) {
    Log::Warning("a speed-based tween in a sequence takes its speed as a duration");
    child->speedBased = false;
  }
  TweenData& data = Slot(sequence);
  if (placeAtEnd) time = data.duration;
  const double span = child->delay + static_cast<double>(child->duration) * child->loops;
  child->parent = sequence;
  collectNeeded = true;  // it leaves the list of root tweens
  data.steps.push_back({time, span, tween.slot, {}});
  data.lastStepTime = time;
  data.duration = std::max(data.duration, static_cast<float>(time + span));
}

void TweenManager::AddCallbackToSequence(uint32_t sequence, std::function<void()> action, double time,
                                         bool placeAtEnd) {
  if (!CanBuild(sequence) || !action) return;
  TweenData& data = Slot(sequence);
  if (placeAtEnd) time = data.duration;
  data.steps.push_back({time, 0.0, 0, std::move(action)});
  data.lastStepTime = time;
  data.duration = std::max(data.duration, static_cast<float>(time));
}

// ---------------------------------------------------------------- storage

void TweenManager::Collect() {
  collectNeeded = false;
  // Take the dead off the list first, then free them: freeing destroys their
  // callbacks and what those captured, which may start new tweens.
  dying.clear();
  size_t kept = 0;
  for (const uint32_t index : active) {
    const TweenData& data = Slot(index);
    if (data.serial == 0 || data.parent != 0) continue;  // freed with its sequence, or nested
    if (data.alive) {
      active[kept++] = index;
    } else {
      dying.push_back(index);
    }
  }
  active.resize(kept);
  for (const uint32_t index : dying) Release(index);
}

void TweenManager::Release(uint32_t index) {
  TweenData& data = Slot(index);
  if (data.serial == 0) return;
  for (const SequenceStep& step : data.steps) {
    if (step.child != 0) Release(step.child);
  }
  Unlink(data);
  data.Reset();
  freeSlots.push_back(index);
}

}  // namespace platform
