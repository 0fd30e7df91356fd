/*
 * Moves a component through its awake, enabled, disabled and destroyed states, with flags that let
 * a repeated request pass without effect. RunEnable queues the first Start with the engine,
 * RunDisable stops routines before OnDisable, and RunDestroy goes through RunDisable first.
 * Routine and next-frame requests are passed on to the current scheduler or engine and are dropped
 * when there is none.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Component::~Component() {
  // Normally torn down by RunDestroy; this guards components freed directly.
  if (runningRoutines > 0 && RoutineScheduler::Current() != nullptr) RoutineScheduler::Current()->StopAllFor(*this);
  if (Engine* engine = Engine::Current()) engine->UnregisterUpdate(*this);
}

void Component::Update() { skipsUpdate = true; }
void Component::LateUpdate() { skipsLateUpdate = true; }


bool Component::IsActiveAndEnabled() const {
  return isEnabled && !destroyed && owner != nullptr && owner->activeInHierarchy();
}

bool Component::IsDestroying() const {
  if (destroyed || destroyQueued) return true;
  // Destroying an object flags only that object, so its descendants find out by walking up.
  for (const GameObject* o = owner; o != nullptr; o = o->Parent()) {
    if (o->IsDestroyed() || o->IsDestroyQueued()) return true;
  }
  return false;
}

void Component::SetEnabled(bool value) {
  if (isEnabled == value) return;
  isEnabled = value;
  // On an inactive object, or before Awake, only the flag changes and no callback runs.
  if (destroyed || owner == nullptr || !owner->activeInHierarchy() || !awoken) return;
  if (value) {
    RunEnable();
  } else {
    RunDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return {};
  if (!IsActiveAndEnabled()) {
    Log::Warning("a routine cannot start on the inactive or disabled component of '" + owner->Name() + "'");
    return {};
  }
  return engine->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->Stop(handle);
}

void Component::StopAllRoutines() {
  if (RoutineScheduler* scheduler = RoutineScheduler::Current()) scheduler->StopAllFor(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  const RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler != nullptr && scheduler->IsRunning(handle);
}

void Component::CallNextFrame(std::function<void()> action) {
  if (Engine* engine = Engine::Current()) engine->CallNextFrame(*this, std::move(action));
}

void Component::RunAwake() {
  if (awoken) return;
  awoken = true;
  Awake();
}

void Component::RunEnable() {
  if (enabledCalled || destroyed) return;
  enabledCalled = true;
  OnEnable();
  // OnEnable may have disabled the component again, so enabledCalled is checked once more before
  // Start is queued.
  if (!started && !startQueued && enabledCalled) {
    if (Engine* engine = Engine::Current()) engine->QueueStart(*this);
  }
}

void Component::RunDisable() {
  if (!enabledCalled) return;
  enabledCalled = false;
  StopAllRoutines();
  OnDisable();
}

void Component::RunDestroy() {
  if (destroyed) return;
  RunDisable();
  if (awoken) OnDestroy();
  destroyed = true;
  // OnDisable or OnDestroy may have started routines after RunDisable stopped them; with destroyed
  // set, StartRoutine now refuses new ones.
  StopAllRoutines();
  lifetime.End();
  if (Engine* engine = Engine::Current()) {
    // The engine's lists hold raw pointers, which must be gone before the component is freed.
    engine->UnregisterUpdate(*this);
    if (startQueued) engine->CancelStart(*this);
  }
}

}  // namespace platform
