#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

// A subsystem owned by the engine (tweens, timers, physics, rendering...).
// Created on first use through Engine::GetModule<T>() with the engine as argument,
// destroyed in reverse order of creation after every scene has unloaded.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
};

struct EngineOptions {
  float fixedStep = 1.0f / 60.0f;  // frame step used by Step() and headless runs
  uint32_t seed = 12345u;
};

// The main loop. One frame (Tick) runs, in this order:
//   scene loading → input hooks → trigger hooks → Start of new components →
//   Update → routines → timer hooks (tweens, timers) → next-frame calls →
//   LateUpdate → end-of-frame routines → deferred destroys → render hooks.
class Engine {
 public:
  enum class Phase { Input, Triggers, Timers, Render, Count };
  using HookId = uint32_t;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current; }

  void Tick(float unscaledStep);
  void Step() { Tick(options.fixedStep); }
  bool InFrame() const { return inFrame; }
  const EngineOptions& Options() const { return options; }

  SceneManager& Scenes() { return scenes; }
  RoutineScheduler& Routines() { return routines; }

  template <class T>
  T& GetModule() {
    const size_t id = ModuleId<T>();
    if (modules.size() <= id) modules.resize(id + 1);
    if (!modules[id]) {
      modules[id] = std::make_unique<T>(*this);
      moduleOrder.push_back(id);
    }
    return *static_cast<T*>(modules[id].get());
  }
  template <class T>
  T* FindModule() const {
    const size_t id = ModuleId<T>();
    return id < modules.size() ? static_cast<T*>(modules[id].get()) : nullptr;
  }

  HookId AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void CallNextFrame(Component& owner, std::function<void()> action);

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  bool IsQuitting() const { return quitting; }

  // Bookkeeping used by Component; not for game code.
  void QueueStart(Component& component);
  void CancelStart(Component& component);
  void RegisterUpdate(Component& component);
  void UnregisterUpdate(Component& component);

  // Components still called every frame (a component whose Update or LateUpdate
  // is the default leaves that list after its first frame).
  size_t UpdatingComponentCount() const { return updateList.size() - freeUpdateCount; }
  size_t LateUpdatingComponentCount() const { return lateUpdateList.size() - freeLateUpdateCount; }

 private:
  struct Hook {
    HookId id;
    Phase phase;
    std::function<void()> run;
    bool removed = false;
  };
  struct NextFrameCall {
    int64_t frame;
    Ref<Component> owner;
    std::function<void()> action;
  };

  template <class T>
  static size_t ModuleId() {
    static const size_t id = nextModuleId++;
    return id;
  }
  void RunHooks(Phase phase);
  void RunStarts();
  void RunUpdates(bool late);
  void RunNextFrameCalls();
  void RunDestroys();
  template <class F>
  void ForEachComponent(F&& f);

  static inline Engine* current = nullptr;
  static inline size_t nextModuleId = 0;

  EngineOptions options;
  RoutineScheduler routines;
  SceneManager scenes;
  std::vector<std::unique_ptr<EngineModule>> modules;
  std::vector<size_t> moduleOrder;
  std::vector<Hook> hooks;
  std::vector<Hook> addedHooks;
  bool runningHooks = false;
  HookId nextHookId = 1;
  std::vector<Component*> startQueue;
  std::vector<Component*> startBatch;
  std::vector<Component*> updateList;  // nullptr marks a freed place until compaction
  size_t freeUpdateCount = 0;
  std::vector<Component*> lateUpdateList;  // same, for LateUpdate
  size_t freeLateUpdateCount = 0;
  std::vector<NextFrameCall> nextFrameCalls;
  std::vector<NextFrameCall> nextFrameBatch;
  std::vector<Ref<GameObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
  bool inFrame = false;
  bool quitting = false;
};

// Engine-wide conveniences in the style of scene scripts.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return nullptr;
  SceneManager& scenes = engine->Scenes();
  for (const auto& scene : scenes.LoadedScenes()) {
    for (const auto& root : scene->RootObjects()) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
  }
  for (const auto& root : scenes.PersistentScene().RootObjects()) {
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return out;
  SceneManager& scenes = engine->Scenes();
  for (const auto& scene : scenes.LoadedScenes()) {
    for (const auto& root : scene->RootObjects()) root->GetComponentsInChildren(out, includeInactive);
  }
  for (const auto& root : scenes.PersistentScene().RootObjects()) root->GetComponentsInChildren(out, includeInactive);
  return out;
}

}  // namespace platform
