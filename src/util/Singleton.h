#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "util/TypeName.h"
#include "util/VLDebug.h"

// Tells one engine run from the next, so "the application is quitting" ends
// with the engine that quit instead of outliving it in a static flag.
class SingletonSession : public platform::EngineModule {
 public:
  explicit SingletonSession(platform::Engine& /*engine*/) : id(++lastId) {}
  uint64_t Id() const { return id; }
  // The running engine's session, 0 without an engine.
  static uint64_t Current() {
    platform::Engine* engine = platform::Engine::Current();
    return engine == nullptr ? 0 : engine->GetModule<SingletonSession>().Id();
  }

 private:
  static inline uint64_t lastId = 0;
  uint64_t id;
};

// Base of the persistent managers (GameManager, EventGlobalManager, ...): one
// component per type, reached through T::Instance(), surviving scene loads.
//
//   class GameManager : public Singleton<GameManager> { ... };
//
// A T that overrides Awake or OnApplicationQuit calls the Singleton<T>
// version first: Awake registers the instance, OnApplicationQuit raises the
// quitting guard.
template <class T>
class Singleton : public platform::Component {
 public:
  // The instance: the registered one, else one found in the loaded scenes,
  // else a new object "(singleton) <type>". Null once the application started
  // quitting, so nothing is recreated while everything shuts down.
  static T* Instance() {
    if (ApplicationIsQuitting()) {
      VLDebug::LogWarning("[Singleton] Instance '" + TypeName<T>() +
                          "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    if (T* registered = instance.Get()) return registered;

    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (T* registered = instance.Get()) return registered;
    if (platform::Engine::Current() == nullptr) return nullptr;
    const std::vector<T*> found = platform::FindObjectsOfType<T>();
    if (!found.empty()) {
      Register(*found.front());
      if (found.size() > 1) {
        VLDebug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
      }
      return instance.Get();
    }
    if (ApplicationIsQuitting()) return nullptr;
    platform::GameObject& object = platform::GameObject::Create("(singleton) " + TypeName<T>());
    Register(object.AddComponent<T>());
    return instance.Get();
  }

  // The registered instance, without searching or creating.
  static T* DirectInstance() { return instance.Get(); }
  static T* UnsafeInstance() { return instance.Get(); }

  // Raised for T when the running application quits.
  static bool ApplicationIsQuitting() { return quitSession != 0 && quitSession == SingletonSession::Current(); }

  void OnApplicationQuit() override { quitSession = SingletonSession::Current(); }

 protected:
  // The first T to wake registers itself and survives scene loads; a later
  // duplicate stays an ordinary component of its scene.
  void Awake() override {
    if (!instance) Register(static_cast<T&>(*this));
  }

 private:
  static void Register(T& component) {
    instance = &component;
    platform::DontDestroyOnLoad(component.gameObject());
  }
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }

  static inline platform::Ref<T> instance;
  static inline uint64_t quitSession = 0;
};
