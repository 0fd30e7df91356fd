#pragma once

#include <optional>
#include <vector>

#include "platform/rx/Observable.h"
#include "util/Guid.h"

class IAttentionItem;

// The registry of live attention items by group, and the three streams on
// which every item announces its creation, destruction and state changes.
class AttentionManager {
 public:
  static platform::rx::Observable<IAttentionItem*> OnItemCreatedEvent();
  static platform::rx::Observable<IAttentionItem*> OnItemDestroyedEvent();
  static platform::rx::Observable<IAttentionItem*> OnItemStateChangedEvent();
  static void RaiseItemCreated(IAttentionItem& item);
  static void RaiseItemDestroyed(IAttentionItem& item);
  static void RaiseItemStateChanged(IAttentionItem& item);

  // The live items registered under `groupID`, in creation order.
  static std::vector<IAttentionItem*> GetItemsInGroup(const Guid& groupID);
  // An item belongs to a group when both ids are present and equal.
  static bool IsMemberOf(const IAttentionItem& item, const std::optional<Guid>& groupID);
};
