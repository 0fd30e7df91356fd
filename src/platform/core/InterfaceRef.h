#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

// A weak reference to a scene object known only by an interface it
// implements: null once the object is destroyed, like Ref<T>. Lets a lower
// layer keep objects whose classes it may not include.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  // An implementation that is not a scene object cannot be tracked: it stays null.
  // The interface pointer is worked out once: Get is on hot paths.
  InterfaceRef(I* implementation)
      : object(dynamic_cast<Object*>(implementation)), target(object.Get() != nullptr ? implementation : nullptr) {}
  InterfaceRef(I& target) : InterfaceRef(&target) {}

  I* Get() const { return object.Get() != nullptr ? target : nullptr; }
  I* operator->() const { return Get(); }
  I& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.Get() == b.Get(); }
  friend bool operator==(const InterfaceRef& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const InterfaceRef& a, const I* b) { return a.Get() == b; }

  void Reset() {
    object.Reset();
    target = nullptr;
  }

 private:
  Ref<Object> object;
  I* target = nullptr;
};

}  // namespace platform
