/*
 * Supplies the fill state, its delayed publication and the refusing defaults of a container. The
 * default add, get and remove calls return false and clear their out parameters, so a layout
 * overrides just those it supports. A change reaches subscribers through NotifyStateChange,
 * PublishNextFrame and Publish; stateNotifyScheduled merges repeats and outlives a disable, so
 * OnEnable can restart the publication.
 */
#include "items/ItemContainer.h"

#include "items/Item.h"
#include "platform/core/GameObject.h"

using ContainerState = ItemContainer::ContainerState;

void ItemContainer::Initialize(ContainerType type, ::ItemType kind) {
  itemType = kind;
  containerType = type;
  containerEnabled = true;
  // Forced out last, so observers woken by it read the type, kind and enabled flag already set.
  initializedStateSubject.SetValueAndForceNotify(true);
}

void ItemContainer::Initialize(ContainerType type, ::ItemType kind, int value) {
  // Capacity goes in first, for the same observers, and without a state publication.
  SetCapacity(value, false);
  Initialize(type, kind);
}

void ItemContainer::SetEnabled(bool enabled) {
  containerEnabled = enabled;
  gameObject().SetActive(enabled);
}

void ItemContainer::SetCapacity(int value, bool notifyStateChanged) {
  SetCapacityValue(value);
  if (notifyStateChanged) NotifyStateChange();
}

bool ItemContainer::CanAddItem(::ItemType kind) const {
  if (IsFull()) return false;
  return itemType == ::ItemType::Any || itemType == kind;
}

bool ItemContainer::ContainsItem(::ItemType kind) const { return Count() > 0 && kind == ::ItemType::Any; }

bool ItemContainer::AddItem(Item*, const ItemMoveOption&) { return false; }

bool ItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  return false;
}

bool ItemContainer::RemoveItem(::ItemType, Item*& item) {
  item = nullptr;
  return false;
}

bool ItemContainer::RemoveItem(Item*& item, int& index) {
  item = nullptr;
  index = -1;
  return false;
}

bool ItemContainer::GetItemAt(int, Item*& item) const {
  item = nullptr;
  return false;
}

bool ItemContainer::RemoveItemAt(int, Item*& item) {
  item = nullptr;
  return false;
}

bool ItemContainer::GetItem(Item*& item) const {
  item = nullptr;
  return false;
}

bool ItemContainer::GetItem(Item*& item, int& index) const {
  item = nullptr;
  index = -1;
  return false;
}

bool ItemContainer::GetMaxIndicatorPosition(platform::Vector3& position) const {
  position = platform::Vector3(0.0f);
  return false;
}

// Full is tested first. With capacity 4, a count of 0 gives Empty, 1 to 3 Normal, and 4 or more
// Full.
ContainerState ItemContainer::CalculateState() const {
  // A container of capacity 0 is full even when it holds nothing.
  if (Count() >= Capacity()) return ContainerState::Full;
  if (Count() != 0) return ContainerState::Normal;
  return ContainerState::Empty;
}

void ItemContainer::NotifyStateChange() {
  if (stateNotifyScheduled) return;
  stateNotifyScheduled = true;
  // A put-away container cannot run routines; it publishes when it is back.
  if (IsActiveAndEnabled()) StartRoutine(PublishNextFrame());
}

platform::Routine ItemContainer::PublishNextFrame() {
  co_await platform::NextFrame();
  // Cleared before publishing, so a subscriber that changes the container again can schedule the
  // next publication.
  stateNotifyScheduled = false;
  Publish();
}

void ItemContainer::FlushState() {
  stateNotifyScheduled = false;
  // Stops every routine of this container; otherwise the pending one would publish a second time
  // next frame.
  StopAllRoutines();
  Publish();
}

void ItemContainer::Publish() { stateSubject.SetValueAndForceNotify(State()); }

void ItemContainer::OnEnable() {
  // Disabling stopped the pending publication with the other routines.
  if (stateNotifyScheduled) StartRoutine(PublishNextFrame());
}

void ItemContainer::OnDestroy() {
  stateSubject.OnCompleted();
  initializedStateSubject.OnCompleted();
}

void ItemContainer::Describe(platform::Fields<ItemContainer>& f) {
  f.Add("capacity", &ItemContainer::capacity)
      .Add("itemExchangeThrottleDuration", &ItemContainer::itemExchangeThrottleDuration);
}
