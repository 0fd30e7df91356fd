#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {

// A button's event. Each listener belongs to an owner component and is
// dropped once that owner is destroyed, so a lambda capturing the owner never
// runs after it.
class UiEvent {
 public:
  void AddListener(Component& owner, std::function<void()> listener) {
    listeners.push_back({Ref<Component>(owner), std::move(listener)});
  }
  void RemoveListeners(const Component& owner) {
    std::erase_if(listeners, [&](const Entry& e) { return e.owner.Get() == &owner; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  void Invoke() {
    // A listener may add or remove listeners: run a snapshot.
    std::vector<Entry> snapshot = listeners;
    for (Entry& e : snapshot) {
      Component* owner = e.owner.Get();
      if (owner != nullptr && !owner->IsDestroying()) e.call();
    }
    std::erase_if(listeners, [](const Entry& e) { return !e.owner; });
  }

 private:
  struct Entry {
    Ref<Component> owner;
    std::function<void()> call;
  };
  std::vector<Entry> listeners;
};

}  // namespace platform::ui
