#pragma once

#include <cstdint>

#include "data/ItemType.h"
#include "items/ItemMoveOption.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/rx/ReactiveProperty.h"
#include "util/VLBehaviour.h"

class Item;

// Who exchanges items with a container.
enum class ContainerType : int32_t {
  Source = 0,  // characters take from it
  Sink = 1,    // characters give to it
  Both = 2,    // a character's own hands
};

// Every holder of items: a production pile, a trough, the checkout's money,
// the hands of a character. Layouts decide where items go and in which order
// they come back; the base fixes the fill state and how it is published.
//
// The state is published one frame after a change, at most once per frame,
// and even when it is the same as before; subscribers that want changes only
// filter repeats themselves. Reading State() right after a change already
// gives the new value.
//
// Layouts never check the kind of an added item: callers ask CanAddItem, and
// the exchange loops pick items by the sink's kind. A removal that succeeds may
// hand out no item (a compact grid's counted-only units, an item destroyed
// while it was held): callers skip a missing item.
//
// Inside a container class the name ItemType means the accessor; write
// ::ItemType for the enumeration.
class ItemContainer : public VLBehaviour {
 public:
  enum class ContainerState : int32_t { Empty = 0, Normal = 1, Full = 2 };

  ::ItemType ItemType() const { return itemType; }
  ContainerType Type() const { return containerType; }
  bool ContainerEnabled() const { return containerEnabled; }
  // Pause between two single-item transfers; 0 or less moves everything in one frame.
  float ItemExchangeThrottleDuration() const { return itemExchangeThrottleDuration; }
  void SetItemExchangeThrottleDuration(float seconds) { itemExchangeThrottleDuration = seconds; }

  const platform::rx::ReadOnlyReactiveProperty<ContainerState>& ObservableState() const { return stateSubject; }
  const platform::rx::ReadOnlyReactiveProperty<bool>& ObservableInitializedState() const {
    return initializedStateSubject;
  }

  // Called once by the owner while it sets itself up; observers wait for it.
  void Initialize(ContainerType type, ::ItemType kind);
  void Initialize(ContainerType type, ::ItemType kind, int capacity);
  // Also shows or hides the container's object (the hands put away).
  void SetEnabled(bool enabled);

  virtual int Capacity() const { return capacity; }
  virtual int Count() const = 0;
  virtual bool IsFull() const { return Count() >= Capacity(); }
  virtual bool IsEmpty() const { return Count() == 0; }
  ContainerState State() const { return CalculateState(); }

  virtual void SetCapacity(int value, bool notifyStateChanged);
  virtual bool CanAddItem(::ItemType kind) const;
  virtual bool CanRemoveItem(::ItemType kind) const { return ContainsItem(kind); }
  // Only the list layout looks at the kinds it holds; the others answer for Any.
  virtual bool ContainsItem(::ItemType kind) const;

  bool AddItem(Item* item) { return AddItem(item, ItemMoveOption::Default); }
  virtual bool AddItem(Item* item, const ItemMoveOption& option);
  virtual bool RemoveItem(Item*& item);
  virtual bool RemoveItem(::ItemType kind, Item*& item);
  virtual bool RemoveItem(Item*& item, int& index);
  virtual bool GetItemAt(int index, Item*& item) const;
  virtual bool RemoveItemAt(int index, Item*& item);
  virtual bool GetItem(Item*& item) const;
  virtual bool GetItem(Item*& item, int& index) const;
  // Whether the next added unit becomes a visible object.
  virtual bool AcceptVisualItem() const { return true; }
  // Publishes now instead of next frame, dropping the pending publication.
  virtual void FlushState();
  // Where a full marker floats; false when this layout shows none.
  virtual bool GetMaxIndicatorPosition(platform::Vector3& position) const;
  virtual ContainerState CalculateState() const;

  static void Describe(platform::Fields<ItemContainer>& f);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

  // Schedules one publication for the next frame; layouts call it after every change.
  void NotifyStateChange();
  void SetCapacityValue(int value) { capacity = value; }

  int capacity = 0;
  float itemExchangeThrottleDuration = 0.1f;

 private:
  platform::Routine PublishNextFrame();
  void Publish();

  ::ItemType itemType = ::ItemType::Any;
  ContainerType containerType = ContainerType::Source;
  bool containerEnabled = false;
  platform::rx::ReactiveProperty<ContainerState> stateSubject{ContainerState::Empty};
  platform::rx::ReactiveProperty<bool> initializedStateSubject{false};
  bool stateNotifyScheduled = false;
};
