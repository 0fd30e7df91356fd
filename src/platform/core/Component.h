#pragma once

#include <functional>

#include "platform/core/Lifetime.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;

// Base of all behaviour attached to a GameObject.
//
// Lifecycle order, as the engine calls it:
//   Awake       once, when the component is added to an active object, or when
//               its object first becomes active in the hierarchy.
//   OnEnable    right after Awake, and whenever the component becomes enabled
//               and its object active in the hierarchy.
//   Start       once, before the first Update, in the Start phase of the next
//               frame after it became active and enabled.
//   Update      every frame while active and enabled.
//   LateUpdate  every frame after routines, tweens and deferred notifications.
//   OnDisable   when disabled, deactivated, or before OnDestroy if it was enabled.
//   OnDestroy   once, at the end of the frame in which Destroy was called (or
//               when its scene unloads); afterwards its Ref<T>s resolve to null.
// Trigger enter/exit run in the trigger phase right after input, application
// pause/focus/quit whenever the platform reports them.
//
// Owner binding: routines stop when the component is disabled or destroyed;
// everything added to Lifetime() ends when it is destroyed.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const { return *ownerTransform; }

  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed; }
  // Destroyed, or Destroy was called on it or an ancestor earlier this frame.
  bool IsDestroying() const;

  Lifetime& GetLifetime() { return lifetime; }

  // Timed routines. Starting one on an inactive or disabled component is refused.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Runs `action` in the deferred-notification phase of the next frame, unless
  // this component is destroyed first.
  void CallNextFrame(std::function<void()> action);

  // Convenience lookups on the owning object.
  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark the component as not needing the call, and the engine
  // drops it from that per-frame list: an override must not call them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  // Components that never update (Transform, colliders, renderers) opt out of
  // the per-frame lists.
  bool receivesUpdates = true;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunDestroy();

  GameObject* owner = nullptr;
  Transform* ownerTransform = nullptr;  // the owner's, kept here: read on every move
  Lifetime lifetime;
  int runningRoutines = 0;
  int updateIndex = -1;      // position in the engine's update list
  int lateUpdateIndex = -1;  // position in the engine's late-update list
  bool skipsUpdate = false;      // the default Update ran: nothing to call
  bool skipsLateUpdate = false;  // the default LateUpdate ran
  bool isEnabled = true;
  bool awoken = false;
  bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
  bool started = false;
  bool startQueued = false;
  bool destroyed = false;
  bool destroyQueued = false;
};

}  // namespace platform
