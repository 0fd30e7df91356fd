#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// A multicast event of the session: listeners are methods of scene objects,
// called in the order they were added. Adding a listener that is already
// there does nothing; removing takes it out by value. A listener whose object
// has been destroyed is never called again, so no one has to remember to
// remove it.
//
//   events.OnUpdateSetting.AddListener(*this, &GameManager::UpdateGraphicSetting);
template <class... Args>
class Relay {
 public:
  Relay() = default;
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  template <class T>
  requires std::is_base_of_v<platform::Object, T>
  void AddListener(T& target, void (T::*method)(Args...)) {
    if (Find(target, method) != nullptr) return;
    Prune();
    listeners.push_back(
        Listener{platform::Ref<platform::Object>(target), std::type_index(typeid(T)), KeyOf(method),
                 [method](platform::Object& object, Args... args) { (static_cast<T&>(object).*method)(args...); }});
  }

  template <class T>
  requires std::is_base_of_v<platform::Object, T>
  void RemoveListener(T& target, void (T::*method)(Args...)) {
    if (Listener* listener = Find(target, method)) listener->call = nullptr;
    Prune();
  }

  template <class T>
  requires std::is_base_of_v<platform::Object, T>
  bool HasListener(T& target, void (T::*method)(Args...)) const {
    return const_cast<Relay*>(this)->Find(target, method) != nullptr;
  }

  // Listeners added while the relay is being raised wait for the next time.
  void Invoke(Args... args) {
    ++depth;
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
      if (!listeners[i].call) continue;
      platform::Object* object = listeners[i].target.Get();
      if (object == nullptr) continue;
      // Copied: the listener may remove itself (and the vector may grow).
      const auto call = listeners[i].call;
      call(*object, args...);
    }
    --depth;
    Prune();
  }

  // Live listeners.
  size_t ListenerCount() const {
    size_t count = 0;
    for (const Listener& l : listeners) count += (l.call && l.target.Get() != nullptr) ? 1 : 0;
    return count;
  }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointers of this size are not supported");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  struct Listener {
    platform::Ref<platform::Object> target;
    std::type_index type;
    MethodKey method;
    std::function<void(platform::Object&, Args...)> call;
  };

  template <class T>
  Listener* Find(T& target, void (T::*method)(Args...)) {
    const MethodKey key = KeyOf(method);
    const std::type_index type(typeid(T));
    for (Listener& l : listeners) {
      if (l.call && l.target.Get() == &target && l.type == type && l.method == key) return &l;
    }
    return nullptr;
  }

  void Prune() {
    if (depth > 0) return;
    std::erase_if(listeners, [](const Listener& l) { return !l.call || l.target.Get() == nullptr; });
  }

  std::vector<Listener> listeners;
  int depth = 0;
};
