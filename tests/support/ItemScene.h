#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/rx/Disposable.h"
#include "support/HeadlessEngine.h"

namespace testing_support {

// Builders for items and containers in the running engine's active scene.
template <class T = Item, class... Args>
T& MakeItem(const platform::Vector3& position = platform::Vector3(0.0f), Args&&... args) {
  platform::GameObject& object = platform::GameObject::Create("item");
  object.transform().SetPosition(position);
  return object.AddComponent<T>(std::forward<Args>(args)...);
}
inline Item& MakeKind(ItemType kind, const platform::Vector3& position = platform::Vector3(0.0f)) {
  return MakeItem<Item>(position, kind);
}
template <class C>
C& MakeContainer(const platform::Vector3& position = platform::Vector3(0.0f), std::string name = "container") {
  platform::GameObject& object = platform::GameObject::Create(std::move(name));
  object.transform().SetPosition(position);
  return object.AddComponent<C>();
}
// `count` child slots of `parent`, `step` apart, the first at `first`.
inline std::vector<platform::Ref<platform::Transform>> MakeSlots(
    platform::Component& parent, int count, const platform::Vector3& step,
    const platform::Vector3& first = platform::Vector3(0.0f)) {
  std::vector<platform::Ref<platform::Transform>> slots;
  for (int i = 0; i < count; ++i) {
    platform::GameObject& slot = platform::GameObject::Create("slot" + std::to_string(i), &parent.transform());
    slot.transform().SetLocalPosition(first + step * static_cast<float>(i));
    slots.emplace_back(slot.transform());
  }
  return slots;
}

// A headless scene for items and containers built in code.
class ItemScene : public HeadlessEngine {};

// Every state a container publishes, with the frame it arrived in. The
// replayed value of the subscription itself is dropped.
class StateLog {
 public:
  struct Entry {
    int64_t frame;
    ItemContainer::ContainerState state;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  explicit StateLog(const ItemContainer& container, bool distinct = false) {
    auto stream = container.ObservableState().Observe();
    if (distinct) stream = stream.DistinctUntilChanged();
    subscription = stream.Skip(1).Subscribe([this](ItemContainer::ContainerState state) {
      entries.push_back({platform::Time::frameCount(), state});
    });
  }

  std::vector<Entry> entries;

 private:
  platform::rx::Disposable subscription;
};

}  // namespace testing_support
