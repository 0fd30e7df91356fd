#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "util/TypeName.h"

// A singleton of one scene: like SingletonDontDestroy, but a created object
// dies with its scene, and every T registers itself when it wakes (the newest
// wins). The instance can also be set. A T that overrides Awake calls
// SingletonDestroy<T>::Awake() first.
template <class T>
class SingletonDestroy : public platform::Component {
 public:
  static T* Instance() {
    if (T* registered = instance.Get()) return registered;
    if (platform::Engine::Current() == nullptr) return nullptr;
    if (T* found = platform::FindObjectOfType<T>()) {
      instance = found;
      return found;
    }
    platform::GameObject& object = platform::GameObject::Create("(singleton) " + TypeName<T>());
    instance = &object.AddComponent<T>();
    return instance.Get();
  }
  static void SetInstance(T* value) { instance = value; }

 protected:
  void Awake() override { instance = static_cast<T*>(this); }

 private:
  static inline platform::Ref<T> instance;
};
