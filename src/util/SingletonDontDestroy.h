#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "util/TypeName.h"

// A lighter singleton: T::Instance() returns the registered T, else the first
// T found in the loaded scenes, else a new object with a T that survives scene
// loads. No quitting guard and no messages; the instance can also be set.
template <class T>
class SingletonDontDestroy : public platform::Component {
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
    platform::DontDestroyOnLoad(object);
    return instance.Get();
  }
  static void SetInstance(T* value) { instance = value; }

 private:
  static inline platform::Ref<T> instance;
};
