#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// Weak reference to a scene object. Resolves to null once the object has been
// destroyed, even if its memory slot was reused. Keep these, never raw pointers,
// across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object != nullptr) {
      slot = object->Slot();
      generation = object->Generation();
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Object* object = Object::Resolve(slot, generation);
    return object == nullptr ? nullptr : static_cast<T*>(object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Two refs are equal when they name the same object; a dead ref equals null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  void Reset() { slot = generation = 0; }

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;
};

}  // namespace platform
