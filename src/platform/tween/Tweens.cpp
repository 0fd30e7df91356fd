/*
 * Creates tweens and hands back light handles to them, and ends or looks up tweens by target or
 * owner. Each creating function reserves a pool slot in the engine's tween manager, writes the end
 * value into it and returns a handle made of slot index and serial. Nothing moves here: the
 * manager advances the slots later, in its own phase of the frame. The killing and querying
 * functions pass over existing slots instead and answer zero or false when there is no manager.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace platform {
namespace {

// Used by the creating functions, which return an empty handle on null. The kill and query
// functions use TweenManager::Current() instead, so asking about tweens with no engine running
// logs no warning.
TweenManager* Manager() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Log::Warning("a tween needs a running engine");
    return nullptr;
  }
  return &engine->GetModule<TweenManager>();
}

}  // namespace

Tween Tweens::Move(Transform& transform, const Vector3& position, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::Position, transform, duration);
  // Only the end is written; no start value is read from the transform at this point. The fourth
  // component is padding, as the slot keeps vector ends of all sizes in one Vector4.
  manager->Slot(index).end = Vector4(position, 0.0f);
  return manager->HandleOf(index);
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& localPosition, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::LocalPosition, transform, duration);
  manager->Slot(index).end = Vector4(localPosition, 0.0f);
  return manager->HandleOf(index);
}

Tween Tweens::Rotate(Transform& transform, const Quaternion& rotation, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::Rotation, transform, duration);
  // The caller's quaternion may have any length, while a rotation needs unit length. For a zero
  // quaternion glm yields the identity.
  manager->Slot(index).endRotation = glm::normalize(rotation);
  return manager->HandleOf(index);
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& localRotation, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::LocalRotation, transform, duration);
  manager->Slot(index).endRotation = glm::normalize(localRotation);
  return manager->HandleOf(index);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::Rotation, transform, duration);
  TweenData& data = manager->Slot(index);
  data.rotateMode = mode;
  // The angles are kept beside the quaternion because a quaternion cannot hold whole turns: (0,
  // 720, 0) has the same orientation as no rotation at all, and only the degrees still tell the
  // two apart.
  data.end = Vector4(eulerDegrees, 0.0f);
  data.endRotation = math::Euler(eulerDegrees);
  return manager->HandleOf(index);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::LocalRotation, transform, duration);
  TweenData& data = manager->Slot(index);
  data.rotateMode = mode;
  data.end = Vector4(eulerDegrees, 0.0f);
  data.endRotation = math::Euler(eulerDegrees);
  return manager->HandleOf(index);
}

Tween Tweens::LookAt(Transform& transform, const Vector3& worldPoint, float duration, const Vector3& up) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::LookAt, transform, duration);
  TweenData& data = manager->Slot(index);
  // The point and up vector are stored as given, without working out a rotation from the
  // transform's present position.
  data.lookPoint = worldPoint;
  data.lookUp = up;
  return manager->HandleOf(index);
}

Tween Tweens::Scale(Transform& transform, const Vector3& localScale, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  const uint32_t index = manager->CreateForTransform(TweenKind::Scale, transform, duration);
  manager->Slot(index).end = Vector4(localScale, 0.0f);
  return manager->HandleOf(index);
}

Tween Tweens::Scale(Transform& transform, float uniformScale, float duration) {
  // One number fills all three axes, so 2 becomes (2, 2, 2).
  return Scale(transform, Vector3(uniformScale), duration);
}

// The type_identity_t wrappers keep the two functions out of template deduction, so T comes from
// the end value alone and plain lambdas convert to std::function. An end of 1.0f selects float, an
// end of 1 selects int.
template <TweenValue T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                 T end, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  // Checked before Create, so a refused call takes no slot.
  if (!getter || !setter) {
    Log::Warning("a value tween needs both a getter and a setter");
    return {};
  }
  TweenKind kind;
  if constexpr (std::is_same_v<T, float>) {
    kind = TweenKind::Float;
  } else if constexpr (std::is_same_v<T, int>) {
    kind = TweenKind::Int;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    kind = TweenKind::Vector2;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    kind = TweenKind::Vector3;
  } else {
    // Color is the fallback, so a further value type would land here unless it gets its own
    // branch, both here and where the end is stored.
    kind = TweenKind::Color;
  }
  const uint32_t index = manager->Create(kind, duration);
  TweenData& data = manager->Slot(index);
  data.access = TweenAccess<T>{std::move(getter), std::move(setter)};
  if constexpr (std::is_same_v<T, float>) {
    data.end.x = end;
  } else if constexpr (std::is_same_v<T, int>) {
    // Integers have their own field because a float is exact only up to 16777216; 16777217 would
    // already be rounded.
    data.endNumber = end;
  } else if constexpr (std::is_same_v<T, Vector2>) {
    data.end = Vector4(end, 0.0f, 0.0f);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    data.end = Vector4(end, 0.0f);
  } else {
    data.end = Vector4(end.r, end.g, end.b, end.a);
  }
  return manager->HandleOf(index);
}

// The template body is visible only in this source file, so callers can link only against the
// types instantiated here. A new value type needs a line here as well as its branches above.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  if (!getter || !setter) {
    Log::Warning("a fade needs both a getter and a setter");
    return {};
  }
  // Shares the Color accessor type with a colour tween, so the kind is what tells them apart. The
  // end is a single alpha in x, not a whole colour.
  const uint32_t index = manager->Create(TweenKind::Fade, duration);
  TweenData& data = manager->Slot(index);
  data.access = TweenAccess<Color>{std::move(getter), std::move(setter)};
  data.end.x = alpha;
  return manager->HandleOf(index);
}

platform::Sequence Tweens::Sequence() {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  // Starts with zero length, since nothing has been placed on its timeline yet.
  return manager->SequenceHandleOf(manager->Create(TweenKind::Sequence, 0.0f));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale) {
  TweenManager* manager = Manager();
  if (manager == nullptr) return {};
  // A tween without target or accessor serves as the timer: its duration is the delay, and the
  // action waits in the step callback.
  const uint32_t index = manager->Create(TweenKind::Empty, seconds);
  TweenData& data = manager->Slot(index);
  data.onStepComplete = std::move(action);
  data.ignoreTimeScale = ignoreTimeScale;
  return manager->HandleOf(index);
}

Tween Tweens::DelayedCall(Component& owner, float seconds, std::function<void()> action, bool ignoreTimeScale) {
  return DelayedCall(seconds, std::move(action), ignoreTimeScale).SetLink(owner);
}

Tween Tweens::DelayedCall(GameObject& owner, float seconds, std::function<void()> action, bool ignoreTimeScale) {
  return DelayedCall(seconds, std::move(action), ignoreTimeScale).SetLink(owner);
}

int Tweens::Kill(const Object& target, bool complete) {
  TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) return 0;
  // Compares object identity, so value tweens, which get no target when created here, are not
  // matched by what their setters change. The predicate refers to the caller's object and must not
  // be kept beyond this call.
  return manager->KillWhere([&target](const TweenData& data) { return data.target.Get() == &target; }, complete);
}

int Tweens::KillOwnedBy(const Object& owner, bool complete) {
  TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) return 0;
  // Matches the owner field rather than the target, so a tween that animates one object on behalf
  // of another is found through the latter.
  return manager->KillWhere([&owner](const TweenData& data) { return data.owner.Get() == &owner; }, complete);
}

int Tweens::KillAll(bool complete) {
  TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) return 0;
  // Slot 0 is never a real tween, so a parent of 0 means not nested. Nested tweens are left to the
  // sequence that holds them.
  return manager->KillWhere([](const TweenData& data) { return data.parent == 0; }, complete);
}

bool Tweens::IsTweening(const Object& target) {
  const TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) return false;
  // Walks the slots rather than the active list, which holds only root tweens, so nested ones
  // count too. The cost grows with the slots ever taken, not with the tweens now living.
  for (uint32_t index = 1; index < manager->slotCount; ++index) {
    const TweenData& data = manager->Slot(index);
    // A dead tween can stay in its slot until collection, hence the alive test. Whether the tween
    // has started or is paused plays no part.
    if (data.alive && data.target.Get() == &target) return true;
  }
  return false;
}

}  // namespace platform
